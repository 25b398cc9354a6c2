"""Ctrl-Z and fg in a real terminal (tmux): the terminal given back, the window drawn again whole."""

import os
import time
import unittest

from terminal_jobs import program_states
from test_terminal import NO_STOCKS, window
from tkrx_run import BINARY, CRLF, NEEDS_SANITIZED_BUILD, SANITIZED, Scratch, crlf, quote_a
from tmux_screen import TmuxScreen

TOP = window()[0]
BOTTOM = window()[-1]
QUOTE = quote_a("XYZ", "123400", "51.250", "49.875", "50.125", "+0.250", "16:10")
QUOTES = 60000


def stopped(text):
    return sum("Stopped" in line for line in text)


def whole_windows(lines):
    """Where each whole copy of the window begins; a torn one fails the test."""
    starts = [at for at, line in enumerate(lines) if line.startswith(TOP)]
    for at in starts:
        rows = lines[at:at + 13]
        assert len(rows) == 13 and rows[-1].startswith(BOTTOM), "torn window:\n" + "\n".join(rows)
        assert all(row.startswith(("║", "╟")) for row in rows[1:-1]), "\n".join(rows)
    return starts


class SuspendRuns:
    """A run in bash with job control, and Ctrl-Z and fg as the user types them."""

    def start(self, quotes=0, command=BINARY):
        self.scratch = Scratch()
        self.addCleanup(self.scratch.close)
        self.scratch.settings("INPUT FILE=QUOTES.TXT", "OUTPUT FILE1=PRICES.PRN")
        self.scratch.write("QUOTES.TXT", crlf("header", *[QUOTE] * quotes))
        self.tmux = TmuxScreen(80, 25, shell="bash --norc --noprofile")
        self.addCleanup(self.tmux.close)
        # The help file lies beside the program, found along PATH.
        self.tmux.run_shell(f"PS1='$ '; PATH={os.path.dirname(BINARY)}:$PATH; "
                            f"cd {self.scratch.path}; stty -g > before; clear")
        self.tmux.wait_for(lambda text: text[0] == "$")
        self.tmux.run_shell("echo earlier output")
        # The command alone: bash would go on with the rest of a list once it stops.
        self.tmux.run_shell(command)
        self.tmux.wait_for(lambda text: program_states(self.tmux))

    def suspend_and_resume(self, overlay=False):
        """Ctrl-Z, then fg; the lines after fg, unless a popup is up again."""
        before = stopped(self.tmux.scrollback())
        self.tmux.keys("C-z")
        self.tmux.wait_for(lambda text: stopped(self.tmux.scrollback()) > before)
        deadline = time.monotonic() + 10
        while "T" not in program_states(self.tmux):
            self.assertLess(time.monotonic(), deadline, "the program never stopped")
            time.sleep(0.02)
        self.assertEqual(self.tmux.pane("cursor_flag"), "1", "the cursor shown to the shell")
        self.assertEqual(self.tmux.pane("alternate_on"), "0", "the normal screen for the shell")
        lines = self.tmux.scrollback()
        windows = len(whole_windows(lines))
        last = whole_windows(lines)[-1]
        self.assertEqual(lines[last + 13:last + 15], ["", ""], "display rows 24 and 25")
        self.assertIn("Stopped", lines[last + 15], "the shell's line right below the window")
        self.tmux.run_shell("fg")
        if overlay:
            self.tmux.wait_for(lambda text: self.tmux.pane("alternate_on") == "1")
            return windows
        self.tmux.wait_for(lambda text: len(whole_windows(self.tmux.scrollback())) > windows)
        return self.tmux.scrollback()

    def finish(self):
        deadline = time.monotonic() + 120
        while program_states(self.tmux):
            self.assertLess(time.monotonic(), deadline, "the run never ended")
            time.sleep(0.05)
        self.tmux.run_shell("echo status=$?; stty -g > after")
        self.tmux.wait_for(lambda text: any(line.startswith("status=") for line in text))
        self.assertEqual(self.scratch.read("before"), self.scratch.read("after"))
        self.assertEqual(self.tmux.pane("cursor_flag"), "1")
        return self.tmux.scrollback()



class SuspendTest(SuspendRuns, unittest.TestCase):
    def test_at_a_wait(self):
        self.start()
        self.tmux.wait_for(lambda text: any(NO_STOCKS in line for line in text))
        lines = self.suspend_and_resume()
        # The window again below the shell's lines, and the wait goes on.
        last = whole_windows(lines)[-1]
        self.assertEqual(lines[last - 1], BINARY, "below the command that fg shows")
        self.assertIn(NO_STOCKS, lines[last + 10])
        self.tmux.type("x")
        lines = self.finish()
        self.assertEqual(lines[last + 14:last + 16], ["$ echo status=$?; stty -g > after", "status=255"])
        self.assertIn("earlier output", lines)

    def test_in_help(self):
        self.start()
        self.tmux.wait_for(lambda text: any(NO_STOCKS in line for line in text))
        self.tmux.keys("F1")
        self.tmux.wait_for(lambda text: "TKRX Help" in "\n".join(text))
        windows = self.suspend_and_resume(overlay=True)
        self.tmux.wait_for(lambda text: "TKRX Help" in "\n".join(text))
        self.tmux.keys("Escape")
        self.tmux.wait_for(lambda text: "TKRX Help" not in "\n".join(text))
        lines = self.tmux.scrollback()
        self.assertEqual(len(whole_windows(lines)), windows + 1)
        last = whole_windows(lines)[-1]
        self.assertEqual(lines[last - 1], BINARY)
        self.tmux.type("x")
        self.finish()

    # Only the sanitized build converts QUOTES slowly enough to be stopped twice on the way.
    @unittest.skipUnless(SANITIZED, NEEDS_SANITIZED_BUILD)
    def test_during_a_long_conversion(self):
        self.start(quotes=QUOTES)
        self.tmux.wait_for(lambda text: any("XYZ" in line for line in text))
        self.suspend_and_resume()
        self.suspend_and_resume()
        lines = self.finish()
        self.assertIn("status=255", lines)
        # The run went on and ended by itself, every line whole.
        self.assertEqual(self.scratch.read("PRICES.PRN"), (b'"XYZ",50.125' + CRLF) * QUOTES)


if __name__ == "__main__":
    unittest.main()
