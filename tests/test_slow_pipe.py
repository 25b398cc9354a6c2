"""A quote report that comes down a named pipe one line at a time: each quote is shown and in
the outputs as soon as its line end has come, before the next line is sent."""

import os
import subprocess
import threading
import time
import unittest

from test_terminal import FIELDS
from tkrx_run import BINARY, Scratch, crlf, quote_a
from tmux_screen import TmuxScreen

PATIENCE = 30
QUOTES = [quote_a(ticker, "123400", "51.250", "49.875", "50.125", "+0.250", "16:10")
          for ticker in ("ABC", "XYZ", "DEF")]
MESSAGE_ROW = 10 + FIELDS["message"][0] - 1


def wait_until(condition, what):
    deadline = time.monotonic() + PATIENCE
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError(what)
        time.sleep(0.02)


class SlowPipeTest(unittest.TestCase):
    def setUp(self):
        self.scratch = Scratch()
        self.addCleanup(self.scratch.close)
        self.scratch.settings("INPUT FILE=PIPE", "OUTPUT FILE1=PRICES.PRN",
                              "OUTPUT FILE2=QUOTES.CSV")
        os.mkfifo(self.scratch.path / "PIPE")

    def open_writer(self, start):
        """Starts the program with start() and gives the pipe's writing end once it is open."""
        opened = []
        opener = threading.Thread(
            target=lambda: opened.append(open(self.scratch.path / "PIPE", "wb", buffering=0)))
        opener.start()
        start()
        opener.join(timeout=PATIENCE)
        self.assertTrue(opened, "the program never opened the pipe")
        self.addCleanup(opened[0].close)
        return opened[0]

    def prices(self):
        return self.scratch.read("PRICES.PRN") if self.scratch.exists("PRICES.PRN") else b""

    def test_headless_each_quote_is_in_the_outputs_before_the_next_line(self):
        program = []
        writer = self.open_writer(lambda: program.append(subprocess.Popen(
            [BINARY], cwd=self.scratch.path, stdin=subprocess.DEVNULL,
            stderr=subprocess.PIPE)))
        self.addCleanup(lambda: program[0].poll() is None and program[0].kill())
        writer.write(crlf("header"))
        expected = b""
        for quote in QUOTES:
            writer.write(crlf(quote))
            expected += crlf(f'"{quote.split()[0]}",50.125')
            wait_until(lambda: self.prices() == expected,
                       f"{quote.split()[0]} not in PRICES.PRN before the next line")
        writer.close()
        self.assertEqual(program[0].wait(timeout=PATIENCE), 0)
        self.assertEqual(len(self.scratch.read("QUOTES.CSV").splitlines()), 3)

    def test_on_a_terminal_each_quote_is_shown_before_the_next_line(self):
        tmux = TmuxScreen(80, 25)
        self.addCleanup(tmux.close)
        tmux.clear_in(self.scratch.path)
        writer = self.open_writer(lambda: tmux.run_shell(f"{BINARY}; echo status=$?"))
        writer.write(crlf("header"))
        for quote in QUOTES:
            writer.write(crlf(quote))
            tmux.wait_for(lambda text: any(line[2:78].rstrip() == quote.rstrip()
                                           for line in text), timeout=PATIENCE)
            wait_until(lambda: quote.split()[0].encode() in self.prices(),
                       f"{quote.split()[0]} not in PRICES.PRN before the next line")
        writer.close()
        text = tmux.wait_for(lambda text: any(line.startswith("status=") for line in text),
                             timeout=PATIENCE)
        self.assertTrue(any(line.startswith("status=255") for line in text), text)


if __name__ == "__main__":
    unittest.main()
