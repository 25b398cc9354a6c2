"""Every signal that ends the run gives the terminal back: modes, cursor, normal screen (tmux)."""

import concurrent.futures
import os
import signal
import time
import unittest

from terminal_jobs import descendants
from test_terminal import NO_STOCKS
from tkrx_run import BINARY, CRLF, NEEDS_SANITIZED_BUILD, SANITIZED, Scratch, crlf, quote_a
from tmux_screen import TmuxScreen

# Their default action ends the process: the terminal is given back first.
ENDING = ["SIGQUIT", "SIGILL", "SIGTRAP", "SIGABRT", "SIGBUS", "SIGFPE", "SIGUSR1", "SIGSEGV",
          "SIGUSR2", "SIGALRM", "SIGSTKFLT", "SIGXCPU", "SIGVTALRM", "SIGPROF", "SIGPWR",
          "SIGSYS", "SIGIO", "SIGRTMIN", "SIGRTMAX"]
# An orderly way out: shutdown runs and the status says which signal.
ORDERLY = ["SIGTERM", "SIGHUP"]
QUOTE = quote_a("XYZ", "123400", "51.250", "49.875", "50.125", "+0.250", "16:10")


def shown(text):
    return lambda lines: any(text in line for line in lines)


# Generous: six runs of the sanitized build at once on a loaded machine.
PATIENCE = 30


def reach_wait(tmux):
    tmux.wait_for(shown(NO_STOCKS), timeout=PATIENCE)


def reach_help(tmux):
    reach_wait(tmux)
    tmux.keys("F1")
    tmux.wait_for(shown("TKRX Help"), timeout=PATIENCE)


def reach_conversion(tmux):
    tmux.wait_for(shown("XYZ"), timeout=PATIENCE)


STATES = {"wait": (0, reach_wait), "help": (0, reach_help), "conversion": (60000, reach_conversion)}


def run_case(name, state):
    """Runs the program to the state, sends the signal and reports what is wrong, if anything."""
    quotes, reach = STATES[state]
    scratch = Scratch()
    tmux = TmuxScreen(80, 25)
    try:
        scratch.settings("INPUT FILE=QUOTES.TXT", "OUTPUT FILE1=PRICES.PRN")
        scratch.write("QUOTES.TXT", crlf("header", *[QUOTE] * quotes))
        scratch.write("run.sh", "ulimit -c 0; stty -g > before\n"
                                f"PATH={os.path.dirname(BINARY)}:$PATH {BINARY}\n"
                                "echo $? > status; stty -g > after\n")
        tmux.run_shell(f"cd {scratch.path} && clear && sh run.sh")
        reach(tmux)
        # The program the script started is found first: a sanitized run that is ending has a
        # second task of the same name for a moment (LeakSanitizer's tracer).
        pid = [p for p, comm, _ in descendants(int(tmux.pane("pane_pid"))) if comm == "tkrx"][0]
        number = getattr(signal, name)
        os.kill(pid, number)
        deadline = time.monotonic() + 60
        while not scratch.exists("after"):
            if time.monotonic() > deadline:
                return "the run never ended"
            time.sleep(0.02)
        time.sleep(0.05)
        problems = []
        if scratch.read("before") != scratch.read("after"):
            problems.append("terminal modes changed")
        if tmux.pane("cursor_flag") != "1":
            problems.append("cursor hidden")
        if tmux.pane("alternate_on") != "0":
            problems.append("left on the alternate screen")
        if int(scratch.read("status")) != 128 + number:
            problems.append(f"status {int(scratch.read('status'))}")
        if name in ORDERLY and scratch.exists("PRICES.PRN"):
            prices = scratch.read("PRICES.PRN")
            if prices and not prices.endswith(CRLF):
                problems.append("a torn line")
        return ", ".join(problems)
    finally:
        tmux.close()
        scratch.close()


def failures(states):
    """What went wrong for each signal in each of the states, run six at a time."""
    cases = [(name, state) for name in ENDING + ORDERLY for state in states]
    with concurrent.futures.ThreadPoolExecutor(max_workers=6) as pool:
        outcomes = dict(zip(cases, pool.map(lambda case: run_case(*case), cases)))
    return {f"{name} at {state}": problem for (name, state), problem in outcomes.items()
            if problem}


class SignalRestoreTest(unittest.TestCase):
    def test_every_signal_at_a_wait_and_in_help_gives_the_terminal_back(self):
        self.assertEqual(failures(["wait", "help"]), {})

    # Only the sanitized build converts long enough for the signal to come on the way.
    @unittest.skipUnless(SANITIZED, NEEDS_SANITIZED_BUILD)
    def test_every_signal_during_a_conversion_gives_the_terminal_back(self):
        self.assertEqual(failures(["conversion"]), {})


if __name__ == "__main__":
    unittest.main()
