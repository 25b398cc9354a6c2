"""Killed runs and runs at once: no output or history ever holds a torn line, none is lost."""

import os
import random
import signal
import subprocess
import sys
import time
import unittest

from tkrx_run import BINARY, Scratch
from write_faults import ALL_OUTPUTS, OUTPUT_NAMES, quote_report, reference_outputs, torn_lines

# The lines of a file that go to the host at once.
BUFFER_BYTES = 64 * 1024
PAGE_BYTES = os.sysconf("SC_PAGE_SIZE")


def cut_at_a_page(data, reference_lines):
    """Whether the file ends in a part of its next line at a page boundary: a kill that comes
    during a write(2) may end it between two pages of the file, which Linux allows."""
    lines = data.splitlines(keepends=True)
    if not lines or lines[-1].endswith(b"\r\n") or len(data) % PAGE_BYTES != 0:
        return False
    return len(lines) <= len(reference_lines) and reference_lines[len(lines) - 1].startswith(lines[-1])


class KillTest(unittest.TestCase):
    TRIALS = 50
    REPORT = quote_report(12000)

    @classmethod
    def setUpClass(cls):
        started = time.monotonic()
        cls.reference = reference_outputs(cls.REPORT)
        # Kills fall within the time a whole run takes, however fast the build.
        cls.latest_kill = min(1.2, 0.9 * (time.monotonic() - started))

    def kill_at_random(self, scratch, rng):
        program = subprocess.Popen([BINARY], cwd=scratch.path, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(rng.uniform(0.01, self.latest_kill))
        program.send_signal(signal.SIGKILL)
        program.wait()

    def test_sigkill_at_random_moments_leaves_whole_lines_that_agree(self):
        rng = random.Random(20261223)
        torn = lost = wrong = missing_in_last_buffers = cut_by_the_kernel = 0
        for trial in range(self.TRIALS):
            scratch = Scratch()
            self.addCleanup(scratch.close)
            scratch.settings(*ALL_OUTPUTS)
            scratch.write("QUOTES.TXT", self.REPORT)
            self.kill_at_random(scratch, rng)
            files = {name: scratch.read(name) if scratch.exists(name) else b""
                     for name in OUTPUT_NAMES}
            counts = {}
            for name, data in files.items():
                if cut_at_a_page(data, self.reference[name]):
                    cut_by_the_kernel += 1
                    data = data[:data.rfind(b"\n") + 1]
                torn += torn_lines(data)
                lines = data.splitlines(keepends=True)
                wrong += sum(1 for n, line in enumerate(lines) if line != self.reference[name][n])
                counts[name] = len(lines)
            # Every quote converted went into every output; each output may still hold back
            # the lines of its one buffer, but no more.
            furthest = max(counts.values())
            for name, count in counts.items():
                behind = self.reference[name][count:furthest]
                if sum(len(line) for line in behind) > BUFFER_BYTES:
                    lost += len(behind)
                else:
                    missing_in_last_buffers += len(behind)
        print(f"\nSIGKILL trials: {self.TRIALS}, torn lines: {torn}, lost lines: {lost}, "
              f"wrong lines: {wrong}, lines held back in a last buffer: "
              f"{missing_in_last_buffers}, last lines cut at a page boundary by a kill during "
              f"a write: {cut_by_the_kernel}", file=sys.stderr)
        self.assertEqual((torn, lost, wrong), (0, 0, 0))


class SharedHistoryTest(unittest.TestCase):
    QUOTES = 6000
    REPORT = quote_report(QUOTES)

    @classmethod
    def setUpClass(cls):
        cls.reference = reference_outputs(cls.REPORT)["CHISTORY.TXT"]

    def check_runs_at_once(self, runs, before=b""):
        scratch = Scratch()
        self.addCleanup(scratch.close)
        scratch.settings("INPUT FILE=QUOTES.TXT", "HISTORY=YES")
        scratch.write("QUOTES.TXT", self.REPORT)
        if before:
            scratch.write("CHISTORY.TXT", before)
        programs = [subprocess.Popen([BINARY], cwd=scratch.path, stdin=subprocess.DEVNULL,
                                     stderr=subprocess.PIPE) for _ in range(runs)]
        for program in programs:
            _, errors = program.communicate(timeout=600)
            self.assertEqual(errors, b"")
        data = scratch.read("CHISTORY.TXT")
        # What the file held stays, ended by a line end of its own when it had none.
        kept = before if before.endswith(b"\n") or not before else before + b"\r\n"
        self.assertEqual(data[:len(kept)], kept)
        data = data[len(kept):]
        lines = data.splitlines(keepends=True)
        torn = torn_lines(data)
        seen = {}
        for line in lines:
            seen[line] = seen.get(line, 0) + 1
        expected = set(self.reference)
        wrong = sum(count for line, count in seen.items() if line not in expected)
        lost = sum(max(0, runs - seen.get(line, 0)) for line in self.reference)
        print(f"\n{runs} runs at once: {len(lines)} history lines, torn lines: {torn}, "
              f"lost lines: {lost}, wrong lines: {wrong}", file=sys.stderr)
        self.assertEqual((torn, lost, wrong, len(lines)), (0, 0, 0, runs * self.QUOTES))

    def test_two_runs_at_once(self):
        self.check_runs_at_once(2)

    def test_four_runs_at_once(self):
        self.check_runs_at_once(4)

    def test_four_runs_at_once_after_a_line_a_kill_cut_short(self):
        self.check_runs_at_once(4, before=b'"T1",12.5,12/22/26,13\r\n"T2",5')


if __name__ == "__main__":
    unittest.main()
