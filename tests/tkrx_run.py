"""Shared helpers for the end-to-end tests: run the built program in a scratch directory."""

import datetime
import os
import pathlib
import resource
import shutil
import subprocess
import tempfile

BINARY = os.environ.get("TKRX_BINARY", str(pathlib.Path(__file__).parents[1] / "build" / "tkrx"))
SOURCE = pathlib.Path(os.environ.get("TKRX_SOURCE", pathlib.Path(__file__).parents[1]))
EXAMPLES = SOURCE / "examples"
# A preloaded library that sets the program's wall clock to TKRX_TEST_NOW.
CLOCK_SHIFT = os.environ.get("TKRX_CLOCK_SHIFT")
# Whether BINARY is the build of make test, with AddressSanitizer and UBSan: slow enough for a
# test to act in the middle of a conversion, and with an unsanitized twin for the limits that
# the sanitizers' shadow memory cannot run under.
SANITIZED = os.environ.get("TKRX_SANITIZED") == "1"
NEEDS_SANITIZED_BUILD = "needs the sanitized build of make test (TKRX_SANITIZED=1)"
UNSANITIZED_BINARY = os.environ.get("TKRX_UNSANITIZED_BINARY")
# The program with a shared C library, where the program itself is static and so takes no
# preloaded library.
PRELOADABLE_BINARY = os.environ.get("TKRX_PRELOADABLE_BINARY")
# No sound run comes near this many MB (CMakeLists.txt's TKRX_TEST_MEMORY_MB). ctest has told
# AddressSanitizer already; a program without it is held to it by RLIMIT_DATA.
MEMORY_LIMIT_MB = os.environ.get("TKRX_MEMORY_LIMIT_MB")

CRLF = b"\r\n"

# What the run scripts print before the run, on rows 2 to 10 after the command on row 1,
# so that the window's first row (display row 11) is the terminal's row 11.
EARLIER_OUTPUT = "earlier output\\n" + "".join(f"line {n}\\n" for n in range(3, 11))
# Where a run script puts the program's exit status: printed on the row it ends on, written
# to the file status, or nowhere.
STATUS_PRINTED = "printf 'status=%s' $?\n"
STATUS_FILE = "echo $? > status\n"
STATUS_UNKNOWN = ""


def asan_options(*options):
    """ASAN_OPTIONS with these options added to the ones given (the memory limit among them)."""
    return ":".join(filter(None, [os.environ.get("ASAN_OPTIONS", ""), *options]))


def limit_memory():
    """In the child, before a program without the sanitizers starts: its memory limit."""
    if MEMORY_LIMIT_MB:
        limit = int(MEMORY_LIMIT_MB) * 1024 * 1024
        resource.setrlimit(resource.RLIMIT_DATA, (limit, limit))


def crlf(*lines):
    """The bytes of a DOS text file holding these lines."""
    return b"".join(line.encode("latin-1") + CRLF for line in lines)


def today_text(today=None):
    """The quote date of a quote updated at a time: today's month, day and year."""
    today = today or datetime.date.today()
    return f"{today.month:02d}/{today.day:02d}/{today.year % 100:02d}"


def dated(month_day, today=None):
    """The quote date of an update column holding month/day: this year's, or last year's when
    that day is still to come."""
    today = today or datetime.date.today()
    year = today.year - (month_day > f"{today.month:02d}/{today.day:02d}")
    return f"{month_day}/{year % 100:02d}"


class Scratch:
    """A scratch directory the program runs in."""

    def __init__(self):
        self.path = pathlib.Path(tempfile.mkdtemp(prefix="tkrx-test-"))

    def close(self):
        shutil.rmtree(self.path, ignore_errors=True)

    def write(self, name, data):
        target = self.path / name
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_bytes(data if isinstance(data, bytes) else data.encode("latin-1"))

    def read(self, name):
        return (self.path / name).read_bytes()

    def exists(self, name):
        return (self.path / name).exists()

    def settings(self, *lines):
        self.write("TKRX.INI", crlf(*lines))

    def write_run_script(self, command, trap="", status=STATUS_PRINTED, after_clear=False):
        """Writes run.sh, which a terminal test runs in tmux: EARLIER_OUTPUT, then the command
        (the program, or the program under another), then its status as `status` says. A trap
        keeps the script going after a signal, so that it can report the status. A script run
        on the same shell line as clear has lost the command's own row: it prints one more."""
        first = "\\n" if after_clear else ""
        # The memory limit of a program without the sanitizers, as limit_memory sets it.
        limit = ""
        if MEMORY_LIMIT_MB and not SANITIZED:
            limit = f"ulimit -d {int(MEMORY_LIMIT_MB) * 1024}\n"
        self.write("run.sh", (f"{trap}\n" if trap else "") + limit +
                   f"printf '{first}{EARLIER_OUTPUT}'\n{command}\n{status}")

    def run(self, *arguments, binary=BINARY, cwd=None, timeout=60, now=None):
        """Runs the program headless (no terminal on either side), in the scratch directory
        or in cwd below it, with the clock set to now ("YYYY-MM-DD HH:MM") when given."""
        env = None
        if now:
            env = dict(os.environ, TKRX_TEST_NOW=now, LD_PRELOAD=CLOCK_SHIFT,
                       ASAN_OPTIONS=asan_options("verify_asan_link_order=0"))
            if binary == BINARY and PRELOADABLE_BINARY:
                binary = PRELOADABLE_BINARY
        # In the sanitized build the limit is AddressSanitizer's: an rlimit would stop it starting.
        limit = limit_memory if not SANITIZED or binary == UNSANITIZED_BINARY else None
        return subprocess.run([binary, *arguments], cwd=self.path / (cwd or ""),
                              stdin=subprocess.DEVNULL, capture_output=True, timeout=timeout,
                              env=env, preexec_fn=limit)

    def files(self):
        """Every file below the scratch directory with its contents: what a run touched."""
        return {str(path.relative_to(self.path)): path.read_bytes()
                for path in sorted(self.path.rglob("*")) if path.is_file()}


def quote_a(ticker, volume, high, low, last, change, update):
    """A quote line in layout A (points in columns 23, 33 and 43, update in 63-67)."""
    return (" " + ticker.ljust(7) + volume.rjust(8) + "  " + high.rjust(8) + "  " + low.rjust(8)
            + "  " + last.rjust(8) + "  " + change.rjust(8) + "      " + update.rjust(5))


def quote_b(ticker, volume, high, low, last, change, update):
    """A quote line in layout B (points in columns 22, 32 and 42, update in 58-62)."""
    return (" " + ticker.ljust(6) + volume.rjust(8) + "  " + high.rjust(8) + "  " + low.rjust(8)
            + "  " + last.rjust(8) + "  " + change.rjust(8) + "  " + update.rjust(5))
