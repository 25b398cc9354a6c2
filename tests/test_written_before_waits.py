"""What the screen shows at a wait is on disk: the lines converted so far are written whole."""

import errno
import os
import select
import threading
import time
import unittest

from tkrx_run import BINARY, Scratch, crlf, quote_a
from tmux_screen import TmuxScreen
from write_faults import ALL_OUTPUTS, OUTPUT_NAMES, torn_lines


def prompt_shown(text):
    return text[12][35:45] == "Ctrl-Break"


def quote_lines(first, count):
    """Quote lines whose tickers count the quotes from first on, as the test reads them back."""
    return crlf(*(quote_a(f"T{n:06d}", str(1000 + n % 1000), "51.250", "49.875",
                          f"{50 + n % 100}.125", "+0.250", "16:10")
                  for n in range(first, first + count)))


class EndlessReport:
    """Feeds quote lines into a named pipe until stopped, so that the run cannot come to the
    end of its report before the test is done with it, however slow the machine."""

    def __init__(self, path):
        self.path = path
        os.mkfifo(path)
        self.stopped = threading.Event()
        self.thread = threading.Thread(target=self._feed, daemon=True)
        self.thread.start()

    def stop(self):
        self.stopped.set()
        self.thread.join(timeout=60)

    def _open(self):
        # Without a reader a non-blocking open fails: waited for, never blocked on.
        while not self.stopped.is_set():
            try:
                return os.open(self.path, os.O_WRONLY | os.O_NONBLOCK)
            except OSError as error:
                if error.errno != errno.ENXIO:
                    raise
                time.sleep(0.05)
        return None

    def _feed(self):
        handle = self._open()
        if handle is None:
            return
        first = 0
        pending = memoryview(crlf("header"))
        try:
            while not self.stopped.is_set():
                if not select.select([], [handle], [], 0.1)[1]:
                    continue
                try:
                    pending = pending[os.write(handle, pending):]
                except BlockingIOError:
                    continue
                if not pending:
                    pending = memoryview(quote_lines(first, 1000))
                    first += 1000
        except BrokenPipeError:
            pass
        finally:
            os.close(handle)


class StopPromptWriteTest(unittest.TestCase):
    def test_the_stop_prompt_finds_every_converted_line_on_disk(self):
        scratch = Scratch()
        self.addCleanup(scratch.close)
        scratch.settings(*ALL_OUTPUTS)
        report = EndlessReport(str(scratch.path / "QUOTES.TXT"))
        self.addCleanup(report.stop)
        tmux = TmuxScreen(80, 25)
        self.addCleanup(tmux.close)
        # The window's rows as the display's: the cursor on row 11 when the run starts.
        scratch.write_run_script(BINARY, trap="trap : INT", after_clear=True)
        tmux.run_shell(f"cd {scratch.path} && clear && sh run.sh")
        tmux.wait_for(lambda text: " T0" in text[20], timeout=60)
        tmux.keys("C-c")
        text = tmux.wait_for(prompt_shown, timeout=60)
        shown = int(text[20].split()[1][1:])
        for name in OUTPUT_NAMES:
            data = scratch.read(name)
            self.assertEqual(torn_lines(data), 0, name)
            # The quote shown is converted after the poll that brought up the prompt.
            self.assertIn(len(data.splitlines()), (shown, shown + 1), name)
        # The end of the report, then the run goes on to it.
        report.stop()
        tmux.keys("Escape")
        text = tmux.wait_for(lambda text: "status=" in text[24], timeout=60)
        self.assertTrue(text[24].startswith("status=0"), text[24])


if __name__ == "__main__":
    unittest.main()
