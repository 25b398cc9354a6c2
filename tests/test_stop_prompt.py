"""Ctrl-Break (Ctrl-C on a terminal) and the stop prompt, in a real terminal (tmux)."""

import unittest

from test_terminal import NO_STOCKS, window
from tkrx_run import BINARY, Scratch, crlf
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
        self.scratch.write_run_script(BINARY, trap="trap : INT")
        self.scratch.settings("INPUT FILE=QUOTES.TXT", "OUTPUT FILE1=PRICES.PRN")
        self.scratch.write("QUOTES.TXT", crlf("only a header"))
        self.tmux.clear_in(self.scratch.path)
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


if __name__ == "__main__":
    unittest.main()
