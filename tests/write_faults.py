"""Shared helpers for the fault-injection tests: quote reports, clean reference runs, strace."""

import os
import shutil
import subprocess

from tkrx_run import BINARY, Scratch, asan_options, crlf, quote_a

ALL_OUTPUTS = ("INPUT FILE=QUOTES.TXT", "OUTPUT FILE1=PRICES.PRN", "OUTPUT FILE2=QUOTES.CSV",
               "OUTPUT FILE3=METASTK.TXT", "HISTORY=YES")
OUTPUT_NAMES = ("PRICES.PRN", "QUOTES.CSV", "METASTK.TXT", "CHISTORY.TXT")

# The headless status of a run that a write, a read or a file it cannot make ends.
FAILED = 2

STRACE = shutil.which("strace")
SETPRIV = shutil.which("setpriv")
NOBODY = ("--reuid=65534", "--regid=65534", "--clear-groups")


def quote_report(count):
    """A quote file of count quote lines in layout A, each with a ticker of its own."""
    return crlf("header", *(quote_a(f"T{n:05d}", str(1000 + n), "51.250", "49.875",
                                    f"{50 + n % 100}.125", "+0.250", "16:10")
                            for n in range(count)))


def reference_outputs(report):
    """The four files a clean run makes of a report, each as a list of lines with CR LF."""
    scratch = Scratch()
    try:
        scratch.settings(*ALL_OUTPUTS)
        scratch.write("QUOTES.TXT", report)
        scratch.run(timeout=600)
        return {name: scratch.read(name).splitlines(keepends=True) for name in OUTPUT_NAMES}
    finally:
        scratch.close()


def run_traced(scratch, *strace_options, timeout=120):
    """Runs the program headless under strace with the given options (injections)."""
    # The leak checker of a sanitized build does not work under a tracer.
    environment = dict(os.environ, ASAN_OPTIONS=asan_options("detect_leaks=0"))
    return subprocess.run([STRACE, "-f", "-qq", "-o", os.devnull, *strace_options, BINARY],
                          cwd=scratch.path, stdin=subprocess.DEVNULL, capture_output=True,
                          timeout=timeout, env=environment)


def run_as_nobody(scratch, timeout=60):
    """Runs the program headless without the superuser's rights."""
    return subprocess.run([SETPRIV, *NOBODY, BINARY], cwd=scratch.path,
                          stdin=subprocess.DEVNULL, capture_output=True, timeout=timeout)


def journal_record(scratch):
    """The record CHISTORY.JNL holds of a write to the history under way: (start, count), or
    None when it holds none (cleared, missing or not a whole record). Its first line is DEVICE
    INODE START COUNT CHECK ENDS in hexadecimal."""
    if not scratch.exists("CHISTORY.JNL"):
        return None
    fields = scratch.read("CHISTORY.JNL").split(b"\n", 1)[0].split(b" ")
    if len(fields) != 6:
        return None
    start, count = int(fields[2], 16), int(fields[3], 16)
    return (start, count) if count else None


def torn_lines(data):
    """Lines of a file that do not end in CR LF: at most one, at the end, after a torn write."""
    lines = data.splitlines(keepends=True)
    return sum(1 for line in lines if not line.endswith(b"\r\n"))
