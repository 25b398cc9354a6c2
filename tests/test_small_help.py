"""Help on a terminal lower than the page: the notice says so on a row of its own, whole and not
over the help's frame, and the help shows whole once the terminal grows."""

import unittest

from test_terminal import NO_STOCKS
from tkrx_run import BINARY, Scratch, crlf
from tmux_screen import TmuxScreen

FRAME = "║╔╚╟═"
NOTICE = "Terminal too small: this needs 80 x "


class SmallHelpTest(unittest.TestCase):
    def setUp(self):
        self.scratch = Scratch()
        self.addCleanup(self.scratch.close)
        self.scratch.settings("INPUT FILE=QUOTES.TXT")
        self.scratch.write("QUOTES.TXT", crlf("only a header"))

    def help_at(self, width, height):
        """The pane with help up, on a terminal of that size."""
        self.tmux = TmuxScreen(width, height)
        self.addCleanup(self.tmux.close)
        self.tmux.clear_in(self.scratch.path)
        self.tmux.run_shell(f"{BINARY}; echo status=$?")
        self.tmux.wait_for(lambda text: any(NO_STOCKS[:width - 4] in line for line in text),
                           timeout=30)
        self.tmux.keys("F1")
        return self.tmux.wait_for(lambda text: any("Return to TKRX" in line for line in text),
                                  timeout=30)

    def leave(self, width):
        """Leaves help and ends the run at its wait."""
        self.tmux.keys("Escape")
        self.tmux.wait_for(lambda text: not any("Return to TKRX" in line for line in text),
                           timeout=30)
        self.tmux.type("x")
        self.tmux.wait_for(lambda text: any(line.startswith("status=255") for line in text),
                           timeout=30)

    def assert_notice_alone_on_the_last_row(self, text, height):
        self.assertEqual(len(text), height)
        last = text[-1]
        self.assertTrue(last.startswith(NOTICE), text)
        self.assertFalse(any(mark in last for mark in FRAME), "the notice is over the frame")
        self.assertTrue(text[-2].startswith("╚═"), "the help's bottom stands whole above it")
        needed = int(last[len(NOTICE):].strip())
        self.assertGreater(needed, height)

    def test_at_80_by_20_and_12(self):
        for height in (20, 12):
            with self.subTest(height=height):
                text = self.help_at(80, height)
                self.assert_notice_alone_on_the_last_row(text, height)
                self.leave(80)
                self.tmux.close()

    def test_the_help_shows_whole_when_the_terminal_grows(self):
        text = self.help_at(80, 20)
        needed = int(text[-1][len(NOTICE):].strip())
        self.tmux.resize(80, 25)
        text = self.tmux.wait_for(lambda text: any("TKRX Help" in line for line in text) and
                                  not any(NOTICE in line for line in text), timeout=30)
        top = next(at for at, line in enumerate(text) if "TKRX Help" in line)
        self.assertEqual(25 - top, needed, "the help's rows, its title among them")
        self.leave(80)


if __name__ == "__main__":
    unittest.main()
