"""On a terminal (tmux), a wait for another program shows the whole window and answers Ctrl-C at
once: a quote file that is a named pipe whose writer pauses, the history locked elsewhere."""

import fcntl
import os
import re
import threading
import unittest

from test_stop_prompt import prompt_shown
from test_terminal import FIELDS, window
from tkrx_run import BINARY, CRLF, Scratch, crlf, quote_a
from tmux_screen import TmuxScreen

# Generous: the sanitized build on a loaded machine.
PATIENCE = 30
QUOTES = [quote_a(ticker, "123400", "51.250", "49.875", "50.125", "+0.250", "16:10")
          for ticker in ("ABC", "XYZ", "DEF")]
WINDOW_ROWS = slice(10, 23)
MESSAGE_ROW = 10 + FIELDS["message"][0] - 1


def status_shown(text):
    return text[24].startswith("status=")


def status(text):
    return int(re.match(r"status=(\d+)", text[24]).group(1))


class BlockingCallTerminalTest(unittest.TestCase):
    def setUp(self):
        self.scratch = Scratch()
        self.addCleanup(self.scratch.close)
        self.tmux = TmuxScreen(80, 25)
        self.addCleanup(self.tmux.close)
        self.scratch.write_run_script(BINARY, trap="trap : INT")
        self.tmux.clear_in(self.scratch.path)

    def start_with_a_pausing_writer(self):
        """Starts the run on a named pipe that gets the header and two quotes, then waits;
        returns the pipe's writing end."""
        self.scratch.settings("INPUT FILE=PIPE", "OUTPUT FILE1=PRICES.PRN")
        os.mkfifo(self.scratch.path / "PIPE")
        opened = []
        # Opening waits for the program to open the other end.
        opener = threading.Thread(
            target=lambda: opened.append(open(self.scratch.path / "PIPE", "wb", buffering=0)))
        opener.start()
        self.tmux.run_shell("sh run.sh")
        opener.join(timeout=PATIENCE)
        self.assertTrue(opened, "the program never opened the pipe")
        writer = opened[0]
        self.addCleanup(writer.close)
        writer.write(crlf("header", *QUOTES[:2]))
        return writer

    def assert_window_whole_while_waiting(self):
        """The whole window, and in its message line a quote that was sent, no later one."""
        def drawn(text):
            return text[MESSAGE_ROW][2:78].rstrip() in [quote.rstrip() for quote in QUOTES[:2]]

        text = self.tmux.wait_for(drawn, timeout=PATIENCE)
        shown = text[MESSAGE_ROW][2:78]
        self.assertEqual(text[WINDOW_ROWS], window(input="PIPE", out1="PRICES.PRN", out2="NONE",
                                                   out3="NONE", rs="NO", message=shown))

    def test_a_pausing_writer_leaves_the_window_whole_and_ctrl_c_is_answered_at_once(self):
        writer = self.start_with_a_pausing_writer()
        self.assert_window_whole_while_waiting()
        self.tmux.keys("C-c")
        self.tmux.wait_for(prompt_shown, timeout=PATIENCE)
        self.tmux.keys("Enter")
        self.tmux.wait_for(lambda text: not prompt_shown(text), timeout=PATIENCE)
        self.assert_window_whole_while_waiting()
        # The wait goes on: the rest of the report is read and converted.
        writer.write(crlf(QUOTES[2]))
        writer.close()
        text = self.tmux.wait_for(status_shown, timeout=PATIENCE)
        self.assertEqual(status(text), 255)
        self.assertEqual(self.scratch.read("PRICES.PRN"),
                         crlf('"ABC",50.125', '"XYZ",50.125', '"DEF",50.125'))

    def test_esc_at_the_prompt_of_a_wait_quits_with_the_converted_lines_written(self):
        self.start_with_a_pausing_writer()
        self.assert_window_whole_while_waiting()
        self.tmux.keys("C-c")
        self.tmux.wait_for(prompt_shown, timeout=PATIENCE)
        self.tmux.keys("Escape")
        text = self.tmux.wait_for(status_shown, timeout=PATIENCE)
        self.assertEqual(status(text), 0)
        prices = self.scratch.read("PRICES.PRN")
        self.assertIn(prices, (crlf('"ABC",50.125'), crlf('"ABC",50.125', '"XYZ",50.125')))

    def test_a_held_history_lock_is_said_in_the_message_line_and_ctrl_c_answered(self):
        self.scratch.settings("INPUT FILE=QUOTES.TXT", "OUTPUT FILE1=PRICES.PRN", "HISTORY=YES")
        self.scratch.write("QUOTES.TXT", crlf("header", *QUOTES))
        self.scratch.write("CHISTORY.TXT", b"")
        with open(self.scratch.path / "CHISTORY.TXT", "rb") as holder:
            fcntl.flock(holder, fcntl.LOCK_EX | fcntl.LOCK_NB)
            self.tmux.run_shell("sh run.sh")
            notice = "waiting for CHISTORY.TXT, locked by another program"
            text = self.tmux.wait_for(lambda text: notice in text[MESSAGE_ROW], timeout=PATIENCE)
            self.assertEqual(text[WINDOW_ROWS], window(
                input="QUOTES.TXT", out1="PRICES.PRN", out2="NONE", out3="NONE", rs="NO",
                message=notice))
            self.tmux.keys("C-c")
            self.tmux.wait_for(prompt_shown, timeout=PATIENCE)
            self.tmux.keys("Enter")
            self.tmux.wait_for(lambda text: not prompt_shown(text), timeout=PATIENCE)
        text = self.tmux.wait_for(status_shown, timeout=PATIENCE)
        self.assertEqual(status(text), 255)
        self.assertEqual(self.scratch.read("CHISTORY.TXT").count(CRLF), len(QUOTES))


if __name__ == "__main__":
    unittest.main()
