"""HISTORY=NEW: a quote whose history line the history holds already is not appended again."""

import subprocess
import unittest

from tkrx_run import BINARY, Scratch, crlf, quote_a
from write_faults import ALL_OUTPUTS, OUTPUT_NAMES, quote_report, reference_outputs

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

    def test_the_look_back_ends_at_a_line_dated_before_the_run(self):
        self.scratch.write("QUOTES.TXT", report("1.500"))
        self.run_ok(*NEW_OUTPUTS)
        lines = self.history()
        # An older quote after today's: the look from the end stops at it.
        older = b'"OLD",1,12/01/20,1,1,1\r\n'
        self.scratch.write("CHISTORY.TXT", b"".join(lines) + older)
        self.run_ok(*NEW_OUTPUTS)
        self.assertEqual(self.history(), lines + [older] + lines)
        # Today's lines are the last again: found.
        self.run_ok(*NEW_OUTPUTS)
        self.assertEqual(self.history(), lines + [older] + lines)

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
