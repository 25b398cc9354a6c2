"""HISTORY=NEW: a quote whose history line the history holds already is not appended again."""

import subprocess
import unittest

from tkrx_run import BINARY, CLOCK_SHIFT, Scratch, crlf, quote_a
from write_faults import (ALL_OUTPUTS, OUTPUT_NAMES, STRACE, quote_report, reference_outputs,
                          run_traced)

NEW_OUTPUTS = ALL_OUTPUTS[:-1] + ("HISTORY=NEW",)


def report(last):
    return crlf("header", *(quote_a(f"N{n:03d}", "100", "2.000", "1.000", last, "+0.250", "16:10")
                            for n in range(5)))


class HistoryNewTest(unittest.TestCase):
    def setUp(self):
        self.scratch = Scratch()
        self.addCleanup(self.scratch.close)

    def run_ok(self, *settings):
        self.scratch.settings(*settings)
        result = self.scratch.run()
        self.assertEqual((result.returncode, result.stderr), (0, b""))

    def history(self):
        return self.scratch.read("CHISTORY.TXT").splitlines(keepends=True)

    def test_runs_over_one_report_add_its_lines_once(self):
        self.scratch.write("QUOTES.TXT", report("1.500"))
        self.run_ok(*NEW_OUTPUTS)
        first = self.history()
        self.assertEqual(len(first), 5)
        outputs = {name: self.scratch.read(name) for name in OUTPUT_NAMES[:-1]}
        for _ in range(2):
            self.run_ok(*NEW_OUTPUTS)
        self.assertEqual(self.history(), first)
        # -v does not say that the repeats went into the history.
        result = self.scratch.run("-v")
        self.assertEqual(result.stderr, b"tkrx: 5 quotes written to PRICES.PRN, QUOTES.CSV, "
                         b"METASTK.TXT and CHISTORY.TXT; CHISTORY.TXT held 5 of them already\n")
        self.assertEqual(self.history(), first)
        # The other files are the same as with YES.
        self.assertEqual({name: self.scratch.read(name) for name in OUTPUT_NAMES[:-1]}, outputs)
        # A later price of the same day differs: its line is new.
        self.scratch.write("QUOTES.TXT", report("1.625"))
        self.run_ok(*NEW_OUTPUTS)
        self.assertEqual(len(self.history()), 10)
        self.assertEqual(self.history()[:5], first)
        # YES appends every quote, as it always did.
        self.run_ok(*ALL_OUTPUTS)
        self.assertEqual(len(self.history()), 15)

    def test_a_history_with_a_last_line_of_another_program(self):
        self.scratch.write("QUOTES.TXT", report("1.500"))
        self.run_ok(*NEW_OUTPUTS)
        lines = self.history()
        note = b"".join(lines) + b"a note without its line end"
        self.scratch.write("CHISTORY.TXT", note)
        # The lines before the note are found all the same; with nothing to add, nothing changes.
        self.run_ok(*NEW_OUTPUTS)
        self.assertEqual(self.scratch.read("CHISTORY.TXT"), note)

    def test_a_repeat_behind_a_line_of_an_earlier_date_is_found(self):
        self.scratch.write("QUOTES.TXT", report("1.500"))
        self.run_ok(*NEW_OUTPUTS)
        lines = self.history()
        # An older quote after today's, and another program's lines.
        older = [b'"OLD",1,12/01/20,1,1,1\r\n', b"a note\r\n"]
        self.scratch.write("CHISTORY.TXT", b"".join(lines + older))
        self.run_ok(*NEW_OUTPUTS)
        self.assertEqual(self.history(), lines + older)

    @unittest.skipUnless(CLOCK_SHIFT, "TKRX_CLOCK_SHIFT names no clock-shift library")
    def test_evenings_of_dated_quotes_and_an_older_report_after_a_newer(self):
        # Quotes updated on an earlier day beside today's timed quotes.
        mixed = crlf("header", *(quote_a(f"D{n:03d}", "100", "2.000", "1.000", "1.500",
                                         "+0.250", "12/22" if n % 2 else "16:10")
                                 for n in range(400)))
        older = crlf("header", *(quote_a(f"D{n:03d}", "100", "2.000", "1.000", "1.250",
                                         "+0.250", "12/21") for n in range(400)))
        self.scratch.settings("INPUT FILE=QUOTES.TXT", "HISTORY=NEW")
        self.scratch.write("QUOTES.TXT", mixed)
        for evening in ("2026-12-23 18:00", "2026-12-24 18:00", "2026-12-26 18:00"):
            self.assertEqual(self.scratch.run(now=evening).returncode, 0)
        self.scratch.write("QUOTES.TXT", older)
        for evening in ("2026-12-26 19:00", "2026-12-27 18:00"):
            self.assertEqual(self.scratch.run(now=evening).returncode, 0)
        history = self.history()
        self.assertEqual(len(history), len(set(history)))
        # 200 dated quotes once, 200 timed ones each evening, the older report once.
        self.assertEqual(len(history), 200 + 3 * 200 + 400)

    @unittest.skipUnless(STRACE, "strace is not installed: no injected read error")
    def test_a_failed_read_of_the_history_is_a_failed_read(self):
        self.scratch.write("QUOTES.TXT", report("1.500"))
        self.run_ok(*NEW_OUTPUTS)
        before = self.scratch.read("CHISTORY.TXT")
        self.scratch.settings("INPUT FILE=QUOTES.TXT", "HISTORY=NEW")
        result = run_traced(self.scratch, "-P", str(self.scratch.path / "CHISTORY.TXT"),
                            "-e", "inject=pread64:error=EIO:when=2+")
        self.assertEqual(result.returncode, 2, result.stderr)
        self.assertEqual(result.stderr.decode().splitlines()[0],
                         "tkrx: Error on disk C: during read: General failure (CHISTORY.TXT)")
        self.assertEqual(self.scratch.read("CHISTORY.TXT"), before)

    def test_runs_at_once_over_one_report_add_each_line_once(self):
        quotes = quote_report(6000)
        self.scratch.write("QUOTES.TXT", quotes)
        self.scratch.settings("INPUT FILE=QUOTES.TXT", "HISTORY=NEW")
        programs = [subprocess.Popen([BINARY], cwd=self.scratch.path, stdin=subprocess.DEVNULL,
                                     stderr=subprocess.PIPE) for _ in range(4)]
        for program in programs:
            _, errors = program.communicate(timeout=600)
            self.assertEqual((program.returncode, errors), (0, b""))
        history = self.history()
        self.assertEqual(sorted(history), sorted(reference_outputs(quotes)["CHISTORY.TXT"]))


if __name__ == "__main__":
    unittest.main()
