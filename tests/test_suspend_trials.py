"""Ctrl-Z and fg again and again: the program always comes back, run directly or from a script."""

import time
import unittest

from terminal_jobs import program_states
from test_suspend import SuspendRuns, whole_windows
from test_terminal import NO_STOCKS
from tkrx_run import BINARY

TRIALS = 40


class SuspendTrialsTest(SuspendRuns, unittest.TestCase):
    def trials(self, command):
        self.start(command=command)
        self.tmux.wait_for(lambda text: any(NO_STOCKS in line for line in text))
        left_stopped = 0
        for trial in range(TRIALS):
            windows = len(whole_windows(self.tmux.scrollback()))
            self.tmux.keys("C-z")
            deadline = time.monotonic() + 10
            while set(program_states(self.tmux, "tkrx")) != {"T"}:
                self.assertLess(time.monotonic(), deadline,
                                f"trial {trial}: never stopped: {program_states(self.tmux)}")
                time.sleep(0.01)
            self.tmux.run_shell("fg")
            deadline = time.monotonic() + 5
            while "T" in program_states(self.tmux, "tkrx") and time.monotonic() < deadline:
                time.sleep(0.01)
            if "T" in program_states(self.tmux, "tkrx"):
                left_stopped += 1
                break
            # Drawn again below the shell's lines before the next Ctrl-Z, as a person would see.
            self.tmux.wait_for(lambda text: len(whole_windows(self.tmux.scrollback())) > windows)
        self.assertEqual(left_stopped, 0)
        self.tmux.wait_for(lambda text: any(NO_STOCKS in line for line in text[-15:]))
        self.tmux.type("x")
        return self.finish()

    def test_run_directly(self):
        self.trials(BINARY)

    def test_run_from_a_script(self):
        lines = self.trials(f"sh -c '{BINARY}; echo done'")
        self.assertIn("done", lines)


if __name__ == "__main__":
    unittest.main()
