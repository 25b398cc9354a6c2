"""End-to-end runs of tkrx --export: the history on standard output, read only."""

import os
import shutil
import subprocess
import unittest

from tkrx_run import BINARY, CLOCK_SHIFT, Scratch, crlf
from tmux_screen import TmuxScreen

NOW = "2026-12-23 10:00"
TOOL_TIMEOUT = 300

# A history of 1999 to 2026 with repeats, a fragment cut by a kill, another program's line
# and a blank line.
HISTORY = crlf('"OLD",1.5,12/31/99,2,1,100',
               '"NEW",2,01/01/00,2,2,0',
               '"IBM",95.875,12/22/26,96.25,94.125,4513200',
               '"BRK A",1600,12/22/26,1605,1590,1200',
               '"IBM",95.875,12/22/26,96.25,94.125,4513200',
               '"T",35.875,12/21/26,36.25,35.625,2764000',
               '"IBM",95.875,12/22/26,96.25,94.1',
               'Quotes are delayed at least 15 minutes.',
               '',
               '"IBM",96,12/23/26,96.5,94.125,4513200',
               '"BRK A",1600,12/22/26,1605,1590,1200')

CSV = ("date,ticker,last,high,low,volume\n"
       '1999-12-31,"OLD",1.5,2,1,100\n'
       '2000-01-01,"NEW",2,2,2,0\n'
       '2026-12-22,"IBM",95.875,96.25,94.125,4513200\n'
       '2026-12-22,"BRK A",1600,1605,1590,1200\n'
       '2026-12-21,"T",35.875,36.25,35.625,2764000\n'
       '2026-12-23,"IBM",96,96.5,94.125,4513200\n')
LEDGER = ("P 1999-12-31 OLD 1.5 EUR\n"
          "P 2000-01-01 NEW 2 EUR\n"
          "P 2026-12-22 IBM 95.875 EUR\n"
          'P 2026-12-22 "BRK A" 1600 EUR\n'
          "P 2026-12-21 T 35.875 EUR\n"
          "P 2026-12-23 IBM 96 EUR\n")
BEANCOUNT = ("1999-12-31 price OLD 1.5 USD\n"
             "2000-01-01 price NEW 2 USD\n"
             "2026-12-22 price IBM 95.875 USD\n"
             "2026-12-22 price TICKER.42524B2041 1600 USD\n"
             "2026-12-21 price TICKER.54 35.875 USD\n"
             "2026-12-23 price IBM 96 USD\n")
SKIPPED = b"tkrx: 3 lines of CHISTORY.TXT skipped\n"


@unittest.skipUnless(CLOCK_SHIFT, "TKRX_CLOCK_SHIFT names no clock-shift library")
class HistoryExportTest(unittest.TestCase):
    def setUp(self):
        self.scratch = Scratch()
        self.addCleanup(self.scratch.close)

    def export(self, form, *arguments, status=0, cwd=None):
        result = self.scratch.run(f"--export={form}", *arguments, cwd=cwd, now=NOW)
        self.assertEqual(result.returncode, status, result.stderr)
        return result

    def test_each_format_touching_no_file(self):
        self.scratch.write("CHISTORY.TXT", HISTORY)
        for form, settings, expected in (("csv", None, CSV),
                                         ("ledger", crlf("CURRENCY=eur", "HISTORY=YES"), LEDGER),
                                         ("beancount", None, BEANCOUNT)):
            with self.subTest(form=form):
                if settings:
                    self.scratch.write("TKRX.INI", settings)
                before = {path: os.stat(self.scratch.path / path).st_mtime_ns
                          for path in self.scratch.files()}
                result = self.export(form)
                self.assertEqual(result.stdout.decode(), expected)
                self.assertEqual(result.stderr, SKIPPED)
                after = {path: os.stat(self.scratch.path / path).st_mtime_ns
                         for path in self.scratch.files()}
                self.assertEqual(after, before)
                if os.path.exists(self.scratch.path / "TKRX.INI"):
                    os.remove(self.scratch.path / "TKRX.INI")

    def test_directory_option_and_quiet(self):
        self.scratch.write("sub/CHISTORY.TXT", HISTORY)
        result = self.export("csv", "-C", "sub", "-q")
        self.assertEqual(result.stdout.decode(), CSV)
        self.assertEqual(result.stderr, b"")

    def test_a_history_of_history_lines_alone_says_nothing(self):
        self.scratch.write("CHISTORY.TXT", crlf('"IBM",95.875,12/22/26,96.25,94.125,4513200'))
        result = self.export("csv")
        self.assertEqual(result.stderr, b"")

    def test_statuses(self):
        # Missing, empty, and nothing but fragments: nothing exported; a missing one is said
        # with where it was looked for.
        missing = self.export("csv", status=1)
        self.assertEqual((missing.stdout, missing.stderr),
                         (b"", f"tkrx: no CHISTORY.TXT in {os.path.realpath(self.scratch.path)}\n"
                          .encode()))
        self.assertEqual(self.export("csv", "-q", status=1).stderr, b"")
        self.scratch.write("CHISTORY.TXT", b"")
        self.assertEqual(self.export("csv", status=1).stdout, b"")
        self.scratch.write("CHISTORY.TXT", crlf('"IBM",95.8'))
        result = self.export("ledger", status=1)
        self.assertEqual((result.stdout, result.stderr),
                         (b"", b"tkrx: 1 line of CHISTORY.TXT skipped\n"))
        # A history that cannot be read.
        os.remove(self.scratch.path / "CHISTORY.TXT")
        os.mkdir(self.scratch.path / "CHISTORY.TXT")
        result = self.export("csv", status=2)
        self.assertEqual(result.stderr, b"tkrx: ERROR 5 ACCESS DENIED CHISTORY.TXT\n")
        # A currency no commodity can be.
        os.rmdir(self.scratch.path / "CHISTORY.TXT")
        self.scratch.write("CHISTORY.TXT", HISTORY)
        self.scratch.write("TKRX.INI", crlf("CURRENCY=US DOLLAR"))
        result = self.export("ledger", status=2)
        self.assertEqual(result.stdout, b"")
        self.assertEqual(result.stderr.splitlines()[0], b"tkrx: ERROR 13 INVALID DATA CURRENCY=US DOLLAR")

    def test_every_line_form_the_history_reader_knows(self):
        # An editor's Ctrl-Z with the converter's lines after it, CR-only lines, a line
        # longer than any history line, and a year after this one (a run past New Year's Eve).
        self.scratch.write("CHISTORY.TXT",
                           crlf('"OLD",1.5,12/31/99,2,1,100') + b"\x1a" +
                           crlf('"IBM",95.875,12/22/26,96.25,94.125,4513200') +
                           b'"CR",1,12/22/26,1,1,1\r"CR2",2,12/22/26,2,2,2\r' +
                           crlf("x" * 300, '"T",1,01/01/27,1,1,1'))
        result = self.export("csv")
        self.assertEqual(result.stdout.decode(),
                         "date,ticker,last,high,low,volume\n"
                         '1999-12-31,"OLD",1.5,2,1,100\n'
                         '2026-12-22,"IBM",95.875,96.25,94.125,4513200\n'
                         '2026-12-22,"CR",1,1,1,1\n'
                         '2026-12-22,"CR2",2,2,2,2\n'
                         '2027-01-01,"T",1,1,1,1\n')
        self.assertEqual(result.stderr, b"tkrx: 1 line of CHISTORY.TXT skipped\n")

    def test_a_write_error_on_standard_output(self):
        self.scratch.write("CHISTORY.TXT", HISTORY)
        with open("/dev/full", "wb") as full:
            result = subprocess.run([BINARY, "--export=csv"], cwd=self.scratch.path,
                                    stdin=subprocess.DEVNULL, stdout=full,
                                    stderr=subprocess.PIPE, timeout=TOOL_TIMEOUT)
        self.assertEqual(result.returncode, 2, result.stderr)
        self.assertEqual(result.stderr.splitlines()[0],
                         b"tkrx: write error: No space left on device")

    @unittest.skipUnless(shutil.which("strace"), "strace is not installed: no injected errors")
    def test_a_read_error(self):
        self.scratch.write("CHISTORY.TXT", HISTORY)
        environment = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
        result = subprocess.run(["strace", "-f", "-qq", "-o", os.devnull, "-P",
                                 str(self.scratch.path / "CHISTORY.TXT"), "-e",
                                 "inject=pread64:error=EIO:when=1", BINARY, "--export=csv"],
                                cwd=self.scratch.path, stdin=subprocess.DEVNULL,
                                capture_output=True, timeout=TOOL_TIMEOUT, env=environment)
        self.assertEqual(result.returncode, 2, result.stderr)
        self.assertEqual(result.stdout, b"")
        self.assertEqual(result.stderr, b"tkrx: Error on disk C: during read: General failure "
                         b"(CHISTORY.TXT)\n")

    @unittest.skipUnless(shutil.which("hledger"), "hledger is not installed")
    def test_hledger_reads_the_ledger_export(self):
        self.scratch.write("CHISTORY.TXT", HISTORY)
        self.scratch.write("prices.ledger", self.export("ledger").stdout)
        result = subprocess.run(["hledger", "-f", str(self.scratch.path / "prices.ledger"),
                                 "prices"], capture_output=True, timeout=TOOL_TIMEOUT)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(len(result.stdout.splitlines()), 6)

    @unittest.skipUnless(shutil.which("bean-check"), "bean-check is not installed")
    def test_bean_check_accepts_the_beancount_export(self):
        self.scratch.write("CHISTORY.TXT", HISTORY)
        self.scratch.write("prices.bean", self.export("beancount").stdout)
        result = subprocess.run(["bean-check", str(self.scratch.path / "prices.bean")],
                                capture_output=True, timeout=TOOL_TIMEOUT)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)


@unittest.skipUnless(shutil.which("tmux"), "tmux is not installed")
class ExportOnATerminalTest(unittest.TestCase):
    """On a terminal the export draws nothing: its lines are all the terminal shows."""

    def test_no_screen(self):
        scratch = Scratch()
        self.addCleanup(scratch.close)
        scratch.write("CHISTORY.TXT", crlf('"IBM",95.875,12/22/26,96.25,94.125,4513200'))
        screen = TmuxScreen()
        self.addCleanup(screen.close)
        screen.run_shell(f"cd {scratch.path} && clear && {BINARY} --export=csv; echo done-$?")
        text = screen.wait_for(lambda lines: any(line.startswith("done-") for line in lines),
                               timeout=120)
        self.assertIn("done-0", text)
        self.assertIn('2026-12-22,"IBM",95.875,96.25,94.125,4513200', text)
        self.assertFalse(any("Ticker" in line or "CompuServe" in line for line in text), text)
        self.assertEqual(screen.pane("alternate_on"), "0")


if __name__ == "__main__":
    unittest.main()
