"""A terminal that goes away while the program waits, when no SIGHUP reaches the program (the
shell ignores it, as under nohup, or strace sits between): the run ends as SIGHUP ends it."""

import time
import unittest

from tkrx_run import BINARY, STATUS_FILE, STATUS_UNKNOWN, Scratch, asan_options, crlf
from tmux_screen import TmuxScreen
from write_faults import ALL_OUTPUTS, STRACE, quote_report

NO_STOCKS = "No stocks found - Press F1 for help - Any other key to exit"


def _command(process):
    try:
        with open(f"/proc/{process[0]}/cmdline", "rb") as cmdline:
            return cmdline.read().split(b"\0")[:1]
    except OSError:
        return []


class HungUpTerminalTest(unittest.TestCase):
    def setUp(self):
        self.scratch = Scratch()
        self.addCleanup(self.scratch.close)
        self.tmux = TmuxScreen(80, 25, env={"ASAN_OPTIONS": asan_options("detect_leaks=0")})
        self.addCleanup(self.tmux.close)

    def hang_up(self):
        """Ends the terminal under the waiting program; fails when the program had to be
        killed."""
        started = self.tmux.started_processes()
        self.assertTrue(any(BINARY.encode() in _command(p) for p in started),
                        "the program is not running")
        self.assertEqual(self.tmux.close(grace=30), [], "the program still waited")

    def wait_status(self, timeout=30):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline and not self.scratch.exists("status"):
            time.sleep(0.05)
        # Written by the shell once the program has ended.
        time.sleep(0.2)
        return self.scratch.read("status").decode().strip()

    def test_the_no_stocks_wait_ends_as_sighup_would(self):
        self.scratch.settings("INPUT FILE=QUOTES.TXT", "OUTPUT FILE1=PRICES.PRN")
        self.scratch.write("QUOTES.TXT", crlf("only a header"))
        self.scratch.write_run_script(BINARY, trap="trap '' HUP", status=STATUS_FILE)
        self.tmux.run_shell(f"cd {self.scratch.path} && clear && sh run.sh")
        self.tmux.wait_for(lambda text: any(NO_STOCKS in line for line in text))
        self.hang_up()
        self.assertEqual(self.wait_status(), "129")

    @unittest.skipUnless(STRACE, "strace is not installed: no injected disk errors")
    def test_the_device_error_prompt_under_strace_ends(self):
        self.scratch.settings(*ALL_OUTPUTS)
        self.scratch.write("QUOTES.TXT", quote_report(20))
        prices = self.scratch.path / "PRICES.PRN"
        self.scratch.write_run_script(f"strace -f -qq -o /dev/null -P {prices} "
                                      f"-e inject=write:error=EIO:when=1 {BINARY}",
                                      status=STATUS_UNKNOWN, after_clear=True)
        self.tmux.run_shell(f"cd {self.scratch.path} && clear && sh run.sh")
        self.tmux.wait_for(lambda text: text[9][13:42] == "Error on disk C: during write",
                           timeout=60)
        self.hang_up()


if __name__ == "__main__":
    unittest.main()
