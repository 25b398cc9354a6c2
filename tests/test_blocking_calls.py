"""Calls that wait for another program (a held lock, a named pipe without its other end, a pipe
nobody reads) end on SIGINT, SIGTERM and SIGHUP; the run ends in order. Headless."""

import fcntl
import os
import resource
import signal
import subprocess
import threading
import time
import unittest

from tkrx_run import BINARY, CRLF, Scratch
from write_faults import ALL_OUTPUTS, FAILED, STRACE, quote_report, run_traced, torn_lines

INPUT_HINT = "Check for valid CompuServe saved stock file or settings in TKRX.INI file"
LOCK_NOTICE = b"tkrx: waiting for CHISTORY.TXT, locked by another program\n"
SIGNALS = {signal.SIGINT: "Ctrl-C", signal.SIGTERM: "SIGTERM", signal.SIGHUP: "SIGHUP"}
# Generous: the sanitized build on a loaded machine.
PATIENCE = 60
# How long the lock is waited for before the run gives up (README, man page).
LOCK_GIVE_UP = 30
# What the kernel names the wait of a process blocked at a named pipe or a pipe.
PIPE_WAITS = ("wait_for_partner", "fifo_open", "pipe_read", "pipe_write", "pipe_wait")


class Run:
    """The program started headless in a scratch directory, its standard error collected."""

    def __init__(self, scratch, preexec_fn=None):
        self.process = subprocess.Popen([BINARY], cwd=scratch.path, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                        preexec_fn=preexec_fn)
        self.stderr = b""
        self.reader = threading.Thread(target=self._collect)
        self.reader.start()

    def _collect(self):
        for chunk in iter(lambda: self.process.stderr.read1(4096), b""):
            self.stderr += chunk

    def wait_until(self, condition, what):
        deadline = time.monotonic() + PATIENCE
        while not condition():
            if self.process.poll() is not None:
                raise AssertionError(f"the run ended before {what}: {self.stderr!r}")
            if time.monotonic() > deadline:
                raise AssertionError(f"never {what}: {self.stderr!r}")
            time.sleep(0.02)

    def blocked_at_a_pipe(self):
        try:
            with open(f"/proc/{self.process.pid}/wchan") as wchan:
                waiting_in = wchan.read()
        except OSError:
            return False
        return any(name in waiting_in for name in PIPE_WAITS)

    def end(self, timeout=PATIENCE):
        """The exit status once the run has ended; killed when it does not."""
        try:
            status = self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            self.reader.join()
            raise AssertionError(f"the run never ended: {self.stderr!r}")
        self.reader.join()
        return status

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.reader.join()
        self.process.stderr.close()


class BlockingCallTest(unittest.TestCase):
    def setUp(self):
        self.scratch = Scratch()
        self.addCleanup(self.scratch.close)
        self.report = quote_report(40)
        self.scratch.write("QUOTES.TXT", self.report)
        self.quotes = self.report.count(CRLF) - 1

    def start(self, preexec_fn=None):
        run = Run(self.scratch, preexec_fn)
        self.addCleanup(run.close)
        return run

    def hold_history_lock(self):
        """CHISTORY.TXT, empty and locked by this test as another program would lock it, until
        the file it returns is closed."""
        self.scratch.write("CHISTORY.TXT", b"")
        holder = open(self.scratch.path / "CHISTORY.TXT", "rb")
        self.addCleanup(holder.close)
        fcntl.flock(holder, fcntl.LOCK_EX | fcntl.LOCK_NB)
        return holder

    def assert_whole(self, name, lines):
        data = self.scratch.read(name)
        self.assertEqual(torn_lines(data), 0, name)
        self.assertEqual(data.count(CRLF), lines, name)

    def test_a_held_history_lock_is_said_once_and_every_signal_ends_the_wait(self):
        for number, name in SIGNALS.items():
            with self.subTest(signal=name):
                self.scratch.settings(*ALL_OUTPUTS)
                holder = self.hold_history_lock()
                run = self.start()
                run.wait_until(lambda: LOCK_NOTICE in run.stderr, "said the wait for the lock")
                run.process.send_signal(number)
                self.assertEqual(run.end(), 128 + number)
                holder.close()
                self.assertEqual(run.stderr, LOCK_NOTICE +
                                 f"tkrx: stopped by {name} after {self.quotes} quotes\n".encode())
                for output in ("PRICES.PRN", "QUOTES.CSV", "METASTK.TXT"):
                    self.assert_whole(output, self.quotes)
                self.assertEqual(self.scratch.read("CHISTORY.TXT"), b"")

    def test_a_lock_given_back_lets_the_run_go_on(self):
        self.scratch.settings(*ALL_OUTPUTS)
        holder = self.hold_history_lock()
        run = self.start()
        run.wait_until(lambda: LOCK_NOTICE in run.stderr, "said the wait for the lock")
        fcntl.flock(holder, fcntl.LOCK_UN)
        self.assertEqual(run.end(), 0)
        self.assertEqual(run.stderr, LOCK_NOTICE)
        self.assert_whole("CHISTORY.TXT", self.quotes)

    def test_a_lock_never_given_back_is_given_up(self):
        self.scratch.settings(*ALL_OUTPUTS)
        self.hold_history_lock()
        run = self.start()
        run.wait_until(lambda: LOCK_NOTICE in run.stderr, "said the wait for the lock")
        self.assertEqual(run.end(timeout=LOCK_GIVE_UP + PATIENCE), FAILED)
        self.assertEqual(run.stderr, LOCK_NOTICE + b"tkrx: Error on disk C: during write: "
                                                   b"Locked by another program (CHISTORY.TXT)\n")
        self.assert_whole("PRICES.PRN", self.quotes)
        self.assertEqual(self.scratch.read("CHISTORY.TXT"), b"")

    def test_named_pipes_without_their_other_end_end_on_every_signal(self):
        cases = {
            "a quote file nobody writes": ("INPUT FILE=PIPE", "OUTPUT FILE1=PRICES.PRN"),
            "an output nobody reads": ("INPUT FILE=QUOTES.TXT", "OUTPUT FILE1=PIPE"),
            "settings nobody writes": None,
        }
        for case, settings in cases.items():
            for number, name in SIGNALS.items():
                with self.subTest(case=case, signal=name):
                    for stale in ("PIPE", "TKRX.INI", "PRICES.PRN"):
                        if self.scratch.exists(stale):
                            os.unlink(self.scratch.path / stale)
                    if settings:
                        self.scratch.settings(*settings)
                        os.mkfifo(self.scratch.path / "PIPE")
                    else:
                        os.mkfifo(self.scratch.path / "TKRX.INI")
                    run = self.start()
                    run.wait_until(run.blocked_at_a_pipe, "waited at the pipe")
                    run.process.send_signal(number)
                    self.assertEqual(run.end(), 128 + number)
                    self.assertEqual(run.stderr,
                                     f"tkrx: stopped by {name} after 0 quotes\n".encode())

    def test_an_output_pipe_nobody_reads_leaves_the_other_outputs_whole(self):
        report = quote_report(5000)
        self.scratch.write("QUOTES.TXT", report)
        self.scratch.settings("INPUT FILE=QUOTES.TXT", "OUTPUT FILE1=PIPE",
                              "OUTPUT FILE2=QUOTES.CSV")
        os.mkfifo(self.scratch.path / "PIPE")
        # Opened for reading, never read: the pipe fills up.
        reader = os.open(self.scratch.path / "PIPE", os.O_RDONLY | os.O_NONBLOCK)
        self.addCleanup(os.close, reader)
        run = self.start()
        run.wait_until(run.blocked_at_a_pipe, "waited for room in the pipe")
        run.process.send_signal(signal.SIGTERM)
        self.assertEqual(run.end(), 128 + signal.SIGTERM)
        [line] = run.stderr.decode().splitlines()
        converted = int(line.split(" after ")[1].split()[0])
        self.assertEqual(line, f"tkrx: stopped by SIGTERM after {converted} quotes")
        self.assert_whole("QUOTES.CSV", converted)

    def test_a_file_size_limit_is_a_full_disk(self):
        # Eight quotes fail first at the end of the run, 5000 in the middle of it.
        for limit, quotes in ((0, 8), (0, 5000), (100 * 1024, 5000)):
            with self.subTest(limit=limit, quotes=quotes):
                self.scratch.write("QUOTES.TXT", quote_report(quotes))
                self.scratch.settings("INPUT FILE=QUOTES.TXT", "OUTPUT FILE1=PRICES.PRN",
                                      "OUTPUT FILE2=QUOTES.CSV")
                run = self.start(lambda limit=limit: resource.setrlimit(
                    resource.RLIMIT_FSIZE, (limit, limit)))
                self.assertEqual(run.end(), FAILED)
                # Each file that fails says so, the first one and those written at the end.
                lines = run.stderr.decode().splitlines()
                self.assertTrue(lines)
                for line in lines:
                    self.assertRegex(line, r"^tkrx: Error on disk C: during write: "
                                           r"Disk full \((PRICES\.PRN|QUOTES\.CSV)\)$")
                if limit == 0:
                    # Neither file takes a byte: both say so, also the one whose failure came
                    # first and waited while the other ended the run.
                    self.assertEqual(sorted(lines), [
                        "tkrx: Error on disk C: during write: Disk full (PRICES.PRN)",
                        "tkrx: Error on disk C: during write: Disk full (QUOTES.CSV)"])
                for output in ("PRICES.PRN", "QUOTES.CSV"):
                    self.assertEqual(torn_lines(self.scratch.read(output)), 0, output)
                    self.assertLessEqual(len(self.scratch.read(output)), limit)

    def test_a_quote_file_that_cannot_be_opened_stops_the_run(self):
        # Without a controlling terminal /dev/tty cannot be opened (ENXIO).
        self.scratch.settings("INPUT FILE=/DEV/TTY", "OUTPUT FILE1=PRICES.PRN")
        result = subprocess.run([BINARY], cwd=self.scratch.path, stdin=subprocess.DEVNULL,
                                capture_output=True, timeout=PATIENCE, start_new_session=True)
        self.assertEqual(result.returncode, FAILED)
        self.assertEqual(result.stderr.decode(),
                         f"tkrx: ERROR 15 INVALID DRIVE /DEV/TTY\ntkrx: {INPUT_HINT}\n")


@unittest.skipUnless(STRACE, "strace is not installed: no injected failures")
class InjectedFailureTest(unittest.TestCase):
    def setUp(self):
        self.scratch = Scratch()
        self.addCleanup(self.scratch.close)
        self.report = quote_report(3000)
        self.scratch.write("QUOTES.TXT", self.report)
        # Named by its whole path, which the tracer matches in the calls that open it.
        self.path = str(self.scratch.path / "QUOTES.TXT")
        self.name = self.path.upper()
        self.scratch.settings("INPUT FILE=" + self.path, "OUTPUT FILE2=QUOTES.CSV")
        self.quotes = self.report.count(CRLF) - 1

    def test_every_failure_to_open_the_quote_file_stops_the_run_with_its_code(self):
        cases = {
            "openat:error=EIO": "ERROR 14 UNKNOWN DOS ERROR",
            "openat:error=ENXIO": "ERROR 15 INVALID DRIVE",
            "openat:error=ENODEV": "ERROR 15 INVALID DRIVE",
            "fcntl:error=EIO": "ERROR 14 UNKNOWN DOS ERROR",
        }
        for injection, message in cases.items():
            with self.subTest(injection=injection):
                result = run_traced(self.scratch, "-P", self.path, "-e", "inject=" + injection)
                self.assertEqual(result.returncode, FAILED)
                self.assertEqual(result.stderr.decode(),
                                 f"tkrx: {message} {self.name}\ntkrx: {INPUT_HINT}\n")

    def test_nothing_read_before_the_end_drops_no_quote(self):
        # The second read is at the end of the first 64 KiB block.
        result = run_traced(self.scratch, "-P", self.path, "-e", "trace=pread64",
                            "-e", "inject=pread64:retval=0:when=2")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(self.scratch.read("QUOTES.CSV").count(CRLF), self.quotes)

        result = run_traced(self.scratch, "-P", self.path, "-e", "trace=pread64",
                            "-e", "inject=pread64:retval=0:when=2+")
        self.assertEqual(result.returncode, FAILED)
        self.assertEqual(result.stderr,
                         f"tkrx: Error on disk C: during read: General failure "
                         f"({self.name})\n".encode())
        self.assertEqual(torn_lines(self.scratch.read("QUOTES.CSV")), 0)


if __name__ == "__main__":
    unittest.main()
