"""After a run in a terminal, the line below the window that says how many quotes went where."""

import shutil
import unittest

from test_terminal import LAST_EXAMPLE_QUOTE, SUMMARY, window
from tkrx_run import BINARY, EXAMPLES, Scratch, crlf
from tmux_screen import TmuxScreen


class TerminalSummaryTest(unittest.TestCase):
    def setUp(self):
        self.scratch = Scratch()
        self.addCleanup(self.scratch.close)
        for name in ("TKRX.INI", "QUOTES.TXT"):
            shutil.copy(EXAMPLES / name, self.scratch.path / name)

    def run_in_tmux(self, arguments):
        """The pane's lines, the scrollback first, once the run has ended by itself."""
        tmux = TmuxScreen(80, 40)
        self.addCleanup(tmux.close)
        tmux.run_shell(f"cd {self.scratch.path} && clear && {BINARY} {arguments}; echo status=$?")
        tmux.wait_for(lambda text: any(line.startswith("status=") for line in text), timeout=60)
        lines = tmux.scrollback()
        status = next(at for at, line in enumerate(lines) if line.startswith("status="))
        return lines, status

    def test_a_converting_run_ends_with_the_line_below_the_window(self):
        lines, status = self.run_in_tmux("")
        self.assertEqual(lines[status], "status=255")
        self.assertEqual(lines[status - 1], SUMMARY)
        self.assertEqual(lines[status - 2], "", "display row 24")
        example = window(input="QUOTES.TXT", out1="PRICES.PRN", out2="QUOTES.CSV",
                         out3="METASTK.TXT", rs="YES", message=LAST_EXAMPLE_QUOTE)
        self.assertEqual([line.rstrip() for line in lines[status - 15:status - 2]], example)

    def test_quiet_a_stop_and_no_quotes_leave_no_line(self):
        cases = {
            "-q": None,
            "stop": "INPUT FILE=NOTHERE.TXT",
            "no quotes": "INPUT FILE=EMPTY.TXT",
        }
        self.scratch.write("EMPTY.TXT", crlf("only a header"))
        for name, settings in cases.items():
            with self.subTest(name):
                if settings:
                    self.scratch.settings(settings)
                tmux = TmuxScreen(80, 40)
                self.addCleanup(tmux.close)
                tmux.run_shell(f"cd {self.scratch.path} && clear && {BINARY} {'-q' if name == '-q' else ''}"
                               "; echo status=$?")
                # A stop and an empty report wait for a key.
                tmux.wait_for(lambda text: any("Norvane's" in line for line in text), timeout=60)
                if settings:
                    tmux.wait_for(lambda text: any("- Any other key" in line or "Check for" in line
                                                   for line in text), timeout=60)
                    tmux.keys("Escape")
                tmux.wait_for(lambda text: any(line.startswith("status=") for line in text),
                              timeout=60)
                lines = tmux.scrollback()
                self.assertFalse(any(line.startswith("tkrx:") for line in lines), lines)
                tmux.close()

    def test_input_option_shows_the_given_name_in_the_window(self):
        shutil.move(self.scratch.path / "QUOTES.TXT", self.scratch.path / "Mine.txt")
        lines, status = self.run_in_tmux("-i mine.txt")
        self.assertEqual(lines[status - 1], SUMMARY)
        self.assertIn("Compuserve Input File=MINE.TXT ", lines[status - 11])


if __name__ == "__main__":
    unittest.main()
