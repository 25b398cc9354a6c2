"""Ctrl-Break (Ctrl-C on a terminal) and the stop prompt, in a real terminal (tmux)."""

import signal
import subprocess
import time
import unittest

from test_terminal import EARLIER_OUTPUT, NO_STOCKS, window
from tkrx_run import BINARY, CRLF, Scratch, crlf, quote_a
from tmux_screen import TmuxScreen

TITLE = " Program Stop  v3.0 "
CHOICES = "Press Esc to quit program, Enter to continue"


def prompt_shown(text):
    return text[12][35:45] == "Ctrl-Break"


class StopPromptTest(unittest.TestCase):
    def setUp(self):
        self.scratch = Scratch()
        self.addCleanup(self.scratch.close)
        self.tmux = TmuxScreen(80, 25)
        self.addCleanup(self.tmux.close)
        # The script keeps going after a Ctrl-C, so that it can report the status.
        self.scratch.write("run.sh", f"trap : INT\nprintf '{EARLIER_OUTPUT}'\n{BINARY}\n"
                                     "printf 'status=%s' $?\n")
        self.scratch.settings("INPUT FILE=QUOTES.TXT", "OUTPUT FILE1=PRICES.PRN")
        self.scratch.write("QUOTES.TXT", crlf("only a header"))
        self.tmux.run_shell(f"cd {self.scratch.path} && clear")
        self.tmux.wait_for(lambda text: text[0].strip() in ("#", "$"))
        self.tmux.run_shell("sh run.sh")
        self.waiting = self.tmux.wait_for(lambda text: NO_STOCKS in text[20])

    def ctrl_break(self):
        self.tmux.keys("C-c")
        return self.tmux.wait_for(prompt_shown)

    def test_prompt_over_the_main_window(self):
        text = self.ctrl_break()
        self.assertEqual(text[9][15:], "╔" + "═" * 48 + "╗", "row 10 is above the main window")
        self.assertEqual(text[10][15:66], "║" + TITLE.center(48) + "║░")
        self.assertEqual(text[14][18:62], CHOICES)
        self.assertEqual(text[15][15:66], "╚" + "═" * 48 + "╝░")
        self.assertEqual(text[16][16:66], "░" * 50)
        self.assertEqual(text[17], self.waiting[17], "the main window around the prompt stays")

    def test_enter_takes_the_prompt_away_and_esc_quits_with_status_zero(self):
        self.ctrl_break()
        self.tmux.keys("Enter")
        text = self.tmux.wait_for(lambda text: not prompt_shown(text))
        self.assertEqual(text, self.waiting, "the screen is as it was, shell text included")

        self.ctrl_break()
        self.tmux.type("x")
        self.tmux.keys("Escape")
        text = self.tmux.wait_for(lambda text: "status=" in text[24])
        self.assertTrue(text[24].startswith("status=0"), text[24])
        self.assertEqual(text[1], "earlier output", "shell output above the window stays")
        self.assertEqual(text[10:23], window(input="QUOTES.TXT", out1="PRICES.PRN", out2="NONE",
                                             out3="NONE", rs="NO", message=NO_STOCKS))

    def test_a_second_ctrl_break_at_the_prompt_ends_the_run(self):
        self.ctrl_break()
        self.tmux.keys("C-c")
        text = self.tmux.wait_for(lambda text: "status=" in text[24])
        self.assertTrue(text[24].startswith("status=0"), text[24])
        self.assertEqual(text[1], "earlier output")
        self.assertIn(NO_STOCKS, text[20])


class HeadlessBreakTest(unittest.TestCase):
    """Without a terminal the stop prompt's wait answers Esc at once: Ctrl-C quits."""

    def test_sigint_during_a_conversion_quits_with_whole_lines(self):
        scratch = Scratch()
        self.addCleanup(scratch.close)
        scratch.settings("INPUT FILE=QUOTES.TXT", "OUTPUT FILE1=PRICES.PRN",
                         "OUTPUT FILE2=QUOTES.CSV")
        line = quote_a("XYZ", "123400", "51.250", "49.875", "50.125", "+0.250", "16:10")
        scratch.write("QUOTES.TXT", crlf("header", *[line] * 300000))
        program = subprocess.Popen([BINARY], cwd=scratch.path, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.addCleanup(program.kill)
        deadline = time.monotonic() + 30
        while not (scratch.exists("PRICES.PRN") and scratch.read("PRICES.PRN")):
            self.assertLess(time.monotonic(), deadline, "the conversion never began")
            time.sleep(0.01)
        program.send_signal(signal.SIGINT)
        stdout, stderr = program.communicate(timeout=60)
        self.assertEqual(program.returncode, 0, stderr)
        self.assertEqual(stderr, b"", "the prompt is not echoed")
        prices, spreadsheet = scratch.read("PRICES.PRN"), scratch.read("QUOTES.CSV")
        self.assertLess(prices.count(CRLF), 300000, "the run stopped early")
        self.assertEqual(prices.count(CRLF), spreadsheet.count(CRLF), "outputs in step")
        self.assertTrue(prices.endswith(CRLF) and spreadsheet.endswith(CRLF))


if __name__ == "__main__":
    unittest.main()
