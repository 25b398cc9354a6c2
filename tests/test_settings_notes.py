"""TKRX.INI lines the run does not take as written are said: on standard error without a terminal,
below the window on one; a name too long stops the run before any file is touched."""

import os
import shutil
import threading
import unittest

from test_terminal import LAST_EXAMPLE_QUOTE, SUMMARY, window
from tkrx_run import BINARY, EXAMPLES, Scratch, crlf, quote_a, today_text
from tmux_screen import TmuxScreen

PATIENCE = 60
XYZ = quote_a("XYZ", "123400", "51.250", "49.875", "50.125", "+0.250", "16:10")
TYPOS = ["INPUT FILE=QUOTES.TXT", "OUTPUT FILE 1=P.PRN", "; a comment", "", "HISTORY=ALWAYS",
         "DATE FORMAT= YYYY-MM-DD", "OUTPUT FILE2=QUOTES.CSV"]
TYPO_NOTES = [
    "tkrx: TKRX.INI line 2: 'OUTPUT FILE 1=P.PRN' is no setting (did you mean OUTPUT FILE1=?)",
    "tkrx: TKRX.INI line 5: HISTORY=ALWAYS is taken as NO (YES, NO or NEW)",
    "tkrx: TKRX.INI line 6: DATE FORMAT= YYYY-MM-DD is taken as the default (a value starts "
    "right after the =)",
]
LONG_NAME = "PRICES-WITH-A-VERY-LONG-NAME-THAT-GOES-BEYOND-SIXTY-CHARACTERS.PRN"


class HeadlessNotesTest(unittest.TestCase):
    def setUp(self):
        self.scratch = Scratch()
        self.addCleanup(self.scratch.close)
        self.scratch.write("QUOTES.TXT", crlf("header", XYZ))

    def run_program(self, *arguments, status=0):
        result = self.scratch.run(*arguments)
        self.assertEqual(result.returncode, status, result.stderr)
        return result.stderr.decode("latin-1").splitlines()

    def test_each_typo_is_said_and_the_run_goes_on_as_before(self):
        self.scratch.settings(*TYPOS)
        self.assertEqual(self.run_program(), TYPO_NOTES)
        self.assertEqual(self.scratch.read("QUOTES.CSV"),
                         crlf(f'"XYZ",50.125,{today_text()},51.25,49.875,123400'))
        self.assertFalse(self.scratch.exists("P.PRN"))
        self.assertFalse(self.scratch.exists("CHISTORY.TXT"))
        self.assertEqual(self.run_program("-v")[:3], TYPO_NOTES)
        self.assertEqual(self.run_program("-q"), [])

    def test_the_notes_come_before_a_stop(self):
        self.scratch.settings("INPUT FILE=NOTHERE.TXT", "HISTORY=ALWAYS")
        self.assertEqual(self.run_program(status=2), [
            "tkrx: TKRX.INI line 2: HISTORY=ALWAYS is taken as NO (YES, NO or NEW)",
            "tkrx: ERROR 2 FILE NOT FOUND NOTHERE.TXT",
            "tkrx: Check for valid CompuServe saved stock file or settings in TKRX.INI file"])

    def test_a_byte_order_mark_is_read_past(self):
        for name in ("TKRX.INI", "QUOTES.TXT"):
            shutil.copy(EXAMPLES / name, self.scratch.path / name)
            self.scratch.write(name, b"\xef\xbb\xbf" + self.scratch.read(name))
        self.assertEqual(self.run_program(), [])
        self.assertEqual(len(self.scratch.read("PRICES.PRN").splitlines()), 8)

    def test_a_name_too_long_stops_before_any_file_is_touched(self):
        cases = {
            "output": (f"OUTPUT FILE1={LONG_NAME}", "OUTPUT FILE1="),
            "input": (f"INPUT FILE={LONG_NAME}", "INPUT FILE="),
            "price lines": (f"OUTPUT FILE4={LONG_NAME}", "OUTPUT FILE4="),
        }
        for name, (line, key) in cases.items():
            with self.subTest(name):
                self.scratch.settings("INPUT FILE=QUOTES.TXT", "OUTPUT FILE2=QUOTES.CSV",
                                      "HISTORY=YES", line)
                self.scratch.write("QUOTES.CSV", b"kept")
                before = self.scratch.files()
                self.assertEqual(self.run_program(status=2), [
                    f"tkrx: ERROR 13 INVALID DATA {line}",
                    f"tkrx: Check for a name of 60 characters at most after {key} in TKRX.INI"])
                self.assertEqual(self.scratch.files(), before)

    def test_a_long_input_name_is_no_stop_when_input_names_the_quote_file(self):
        self.scratch.settings(f"INPUT FILE={LONG_NAME}", "OUTPUT FILE1=PRICES.PRN")
        self.assertEqual(self.run_program("-i", "QUOTES.TXT"), [])
        self.assertEqual(self.scratch.read("PRICES.PRN"), crlf('"XYZ",50.125'))


class TerminalNotesTest(unittest.TestCase):
    def setUp(self):
        self.scratch = Scratch()
        self.addCleanup(self.scratch.close)
        for name in ("TKRX.INI", "QUOTES.TXT"):
            shutil.copy(EXAMPLES / name, self.scratch.path / name)

    def run_in_tmux(self, arguments="", keys=(), width=80):
        """The pane's lines, the scrollback first, and where the status line is, once the run
        has ended; keys are pressed at each wait."""
        tmux = TmuxScreen(width, 40)
        self.addCleanup(tmux.close)
        tmux.run_shell(f"cd {self.scratch.path} && clear && {BINARY} {arguments}; echo status=$?")
        for key in keys:
            tmux.wait_for(lambda text: any("Check for" in line or "Any other key" in line
                                           for line in text), timeout=PATIENCE)
            tmux.keys(key)
        tmux.wait_for(lambda text: any(line.startswith("status=") for line in text),
                      timeout=PATIENCE)
        lines = tmux.scrollback()
        status = next(at for at, line in enumerate(lines) if line.startswith("status="))
        return lines, status

    def test_the_notes_stand_below_the_window_before_the_summary(self):
        self.scratch.write("TKRX.INI", self.scratch.read("TKRX.INI") + crlf("HISTORY=ALWAYS",
                                                                            "PERIOD =W"))
        lines, status = self.run_in_tmux()
        self.assertEqual(lines[status], "status=255")
        self.assertEqual(lines[status - 3:status], [
            "tkrx: TKRX.INI line 8: HISTORY=ALWAYS is taken as NO (YES, NO or NEW)",
            "tkrx: TKRX.INI line 9: 'PERIOD =W' is no setting (did you mean PERIOD=?)",
            "tkrx: 8 quotes written to PRICES.PRN, QUOTES.CSV and METASTK.TXT"])
        example = window(input="QUOTES.TXT", out1="PRICES.PRN", out2="QUOTES.CSV",
                         out3="METASTK.TXT", rs="YES", message=LAST_EXAMPLE_QUOTE)
        self.assertEqual([line.rstrip() for line in lines[status - 17:status - 4]], example)

    def test_a_run_without_notes_ends_as_before(self):
        lines, status = self.run_in_tmux()
        self.assertEqual(lines[status - 2:status + 1], ["", SUMMARY, "status=255"])

    def test_a_missing_settings_file_names_what_is_missing_below_the_window(self):
        (self.scratch.path / "TKRX.INI").unlink()
        lines, status = self.run_in_tmux(keys=["Escape"])
        here = self.scratch.path.resolve()
        self.assertEqual(lines[status], "status=255")
        note = f"tkrx: no TKRX.INI in {here}: its line INPUT FILE= names the quote file"
        self.assertEqual(" ".join(line.strip() for line in lines[status - 2:status]).split(),
                         note.split())

    def test_the_summary_breaks_at_a_blank_not_in_a_name(self):
        self.scratch.write("TKRX.INI", self.scratch.read("TKRX.INI").replace(b"HISTORY=YES",
                                                                               b"HISTORY=NEW"))
        self.scratch.write("CHISTORY.TXT", b"")
        self.run_in_tmux()
        lines, status = self.run_in_tmux()
        self.assertEqual(lines[status - 2:status], [
            "tkrx: 8 quotes written to PRICES.PRN, QUOTES.CSV, METASTK.TXT and CHISTORY.TXT;",
            "      CHISTORY.TXT held 8 of them already"])
        whole = lines[status - 2] + " " + lines[status - 1].strip()
        narrow, status = self.run_in_tmux(width=60)
        summary = narrow[status - 3:status]
        self.assertEqual(" ".join(line.strip() for line in summary), whole)
        self.assertTrue(all(len(line) <= 60 for line in summary), summary)
        for name in ("PRICES.PRN", "QUOTES.CSV", "METASTK.TXT", "CHISTORY.TXT"):
            self.assertTrue(any(name in line for line in summary), (name, summary))


class QuitSummaryTest(unittest.TestCase):
    def test_a_quit_at_the_prompt_tells_what_was_written(self):
        scratch = Scratch()
        self.addCleanup(scratch.close)
        scratch.settings("INPUT FILE=PIPE", "OUTPUT FILE1=PRICES.PRN", "OUTPUT FILE2=QUOTES.CSV")
        os.mkfifo(scratch.path / "PIPE")
        opened = []
        opener = threading.Thread(
            target=lambda: opened.append(open(scratch.path / "PIPE", "wb", buffering=0)))
        opener.start()
        tmux = TmuxScreen(80, 40)
        self.addCleanup(tmux.close)
        tmux.run_shell(f"cd {scratch.path} && clear && {BINARY}; echo status=$?")
        opener.join(timeout=PATIENCE)
        self.assertTrue(opened, "the program never opened the pipe")
        writer = opened[0]
        self.addCleanup(writer.close)
        writer.write(crlf("header", XYZ, XYZ.replace("XYZ", "ABC"), ""))
        tmux.wait_for(lambda text: any(" ABC " in line for line in text), timeout=PATIENCE)
        tmux.keys("C-c")
        tmux.wait_for(lambda text: any("Ctrl-Break" in line for line in text), timeout=PATIENCE)
        tmux.keys("Escape")
        tmux.wait_for(lambda text: any(line.startswith("status=") for line in text),
                      timeout=PATIENCE)
        lines = tmux.scrollback()
        status = next(at for at, line in enumerate(lines) if line.startswith("status="))
        self.assertEqual(lines[status - 1:status + 1], [
            "tkrx: 2 quotes written to PRICES.PRN and QUOTES.CSV before the stop", "status=0"])
        self.assertEqual(scratch.read("PRICES.PRN"), crlf('"XYZ",50.125', '"ABC",50.125'))


if __name__ == "__main__":
    unittest.main()
