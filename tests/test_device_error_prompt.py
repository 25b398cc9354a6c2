"""The device-error prompt in a real terminal (tmux): a write the disk fails, retried or not."""

import unittest

from test_terminal import colour
from tkrx_run import BINARY, Scratch, asan_options
from tmux_screen import TmuxScreen
from write_faults import (ALL_OUTPUTS, OUTPUT_NAMES, STRACE, quote_report, reference_outputs,
                          torn_lines)

REPORT = quote_report(20)
RETRY = "(R)etry  - After Correcting Error"
ABORT = "(A)bort  - End This Program!"


def prompt_shown(text):
    return text[9][13:42] == "Error on disk C: during write"


@unittest.skipUnless(STRACE, "strace is not installed: no injected disk errors")
class DeviceErrorPromptTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.reference = reference_outputs(REPORT)

    def setUp(self):
        self.scratch = Scratch()
        self.addCleanup(self.scratch.close)
        self.scratch.settings(*ALL_OUTPUTS)
        self.scratch.write("QUOTES.TXT", REPORT)
        # The first write to output 1 fails; a retry goes through.
        prices = self.scratch.path / "PRICES.PRN"
        self.scratch.write_run_script(f"strace -f -qq -o /dev/null -P {prices} "
                                      f"-e inject=write:error=EIO:when=1 {BINARY}",
                                      after_clear=True)
        self.tmux = TmuxScreen(80, 25, env={"ASAN_OPTIONS": asan_options("detect_leaks=0")})
        self.addCleanup(self.tmux.close)
        self.tmux.run_shell(f"cd {self.scratch.path} && clear && sh run.sh")
        self.shown = self.tmux.wait_for(prompt_shown, timeout=60)

    def finish(self):
        text = self.tmux.wait_for(lambda text: "status=" in text[24], timeout=60)
        self.assertTrue(text[24].startswith("status=255"), text[24])
        # The prompt said why the run ended: nothing below the window calls it a signal.
        self.assertFalse([row for row in text if "stopped by" in row], text)

    def test_the_prompt_names_the_failure_and_the_choices(self):
        text = self.shown
        self.assertEqual(text[7][11:65], "╔" + "═" * 52 + "╗")
        self.assertEqual(text[10][13:28], "General failure")
        self.assertEqual(text[11][13:20], "Action:")
        self.assertEqual(text[11][29:29 + len(RETRY)], RETRY)
        self.assertEqual(text[12][29:29 + len(ABORT)], ABORT)
        self.assertEqual(text[14][11:66], "╚" + "═" * 52 + "╝░")
        self.assertEqual(text[15][12:66], "░" * 54)
        cells = self.tmux.cells()
        for row in (11, 12):
            self.assertTrue(cells[row][30].blink, "the letter in the parentheses blinks")
            self.assertFalse(cells[row][29].blink or cells[row][31].blink)
            self.assertEqual(colour(cells[row][31]), (15, 4))
        # Ended here: a program left at the prompt under strace outlives its terminal.
        self.tmux.type("a")
        self.finish()

    def test_retry_writes_the_lines_once(self):
        self.tmux.type("x")
        self.tmux.type("r")
        self.finish()
        for name in OUTPUT_NAMES:
            self.assertEqual(self.scratch.read(name).splitlines(keepends=True),
                             self.reference[name], name)

    def test_abort_ends_the_run_and_the_other_files_are_written(self):
        self.tmux.type("a")
        self.finish()
        self.assertEqual(self.scratch.read("PRICES.PRN"), b"")
        for name in OUTPUT_NAMES[1:]:
            self.assertEqual(self.scratch.read(name).splitlines(keepends=True),
                             self.reference[name], name)


LONG_REPORT = quote_report(5000)


@unittest.skipUnless(STRACE, "strace is not installed: no injected disk errors")
class FailureInTheMiddleTest(unittest.TestCase):
    """A failure after whole blocks have gone out, while the other files have lines waiting."""

    @classmethod
    def setUpClass(cls):
        cls.reference = reference_outputs(LONG_REPORT)

    def start(self, injection, *names):
        self.scratch = Scratch()
        self.addCleanup(self.scratch.close)
        self.scratch.settings(*ALL_OUTPUTS)
        self.scratch.write("QUOTES.TXT", LONG_REPORT)
        paths = " ".join(f"-P {self.scratch.path / name}" for name in names)
        self.scratch.write_run_script(f"strace -f -qq -o /dev/null {paths} "
                                      f"-e inject=write:{injection} {BINARY}", after_clear=True)
        self.tmux = TmuxScreen(80, 25, env={"ASAN_OPTIONS": asan_options("detect_leaks=0")})
        self.addCleanup(self.tmux.close)
        self.tmux.run_shell(f"cd {self.scratch.path} && clear && sh run.sh")
        return self.tmux.wait_for(prompt_shown, timeout=120)

    def lines(self, name):
        return self.scratch.read(name).splitlines(keepends=True)

    def finish(self):
        text = self.tmux.wait_for(lambda text: "status=" in text[24], timeout=120)
        self.assertTrue(text[24].startswith("status=255"), text[24])

    def test_the_other_files_hold_every_converted_line_while_the_prompt_waits(self):
        self.start("error=EIO:when=2", "PRICES.PRN")
        held = {name: self.lines(name) for name in OUTPUT_NAMES[1:]}
        converted = len(held["QUOTES.CSV"])
        self.assertGreater(converted, len(self.lines("PRICES.PRN")))
        for name, lines in held.items():
            self.assertEqual(lines, self.reference[name][:converted], name)
        self.tmux.type("a")
        self.finish()
        # The run ended at once: nothing more was converted.
        for name, lines in held.items():
            self.assertEqual(self.lines(name), lines, name)

    def test_abort_on_a_full_disk_ends_the_run_after_one_prompt(self):
        self.start("error=ENOSPC:when=2+", *OUTPUT_NAMES)
        self.tmux.type("a")
        # Another prompt would wait for a key, and the status would never come.
        self.finish()
        for name in OUTPUT_NAMES:
            self.assertEqual(torn_lines(self.scratch.read(name)), 0, name)


if __name__ == "__main__":
    unittest.main()
