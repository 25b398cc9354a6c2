"""Killed runs and runs at once: no output or history ever holds a torn line, none is lost."""

import os
import random
import signal
import subprocess
import sys
import time
import unittest

from tkrx_run import BINARY, Scratch, crlf, quote_a
from write_faults import (ALL_OUTPUTS, OUTPUT_NAMES, journal_record, quote_report,
                          reference_outputs, torn_lines)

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


class HistoryRollBackTest(unittest.TestCase):
    """A kill in the middle of a write to the history leaves its journal, and the next run cuts
    the history back to where that write began: no fragment stays, no line of a finished write
    goes. Half of the kills come at random moments, half just as the first write has begun
    (the history has grown), which is where a write is cut short. Run with
    TKRX_HISTORY_KILL_TRIALS=500 for the long proof."""

    TRIALS = int(os.environ.get("TKRX_HISTORY_KILL_TRIALS", "40"))
    REPORT = quote_report(12000)
    NEXT = crlf("header", *(quote_a(f"N{n:05d}", "100", "2.000", "1.000", "1.500", "+0.250",
                                    "16:10") for n in range(3)))

    @classmethod
    def setUpClass(cls):
        started = time.monotonic()
        cls.reference = reference_outputs(cls.REPORT)["CHISTORY.TXT"]
        cls.latest_kill = min(1.2, 0.9 * (time.monotonic() - started))
        # The lines of an earlier run, which every trial's history starts with.
        cls.earlier = reference_outputs(cls.NEXT)["CHISTORY.TXT"]

    def kill(self, scratch, rng, as_a_write_begins):
        history = scratch.path / "CHISTORY.TXT"
        size = history.stat().st_size
        program = subprocess.Popen([BINARY], cwd=scratch.path, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            if as_a_write_begins:
                deadline = time.monotonic() + 60
                while (history.stat().st_size == size and program.poll() is None
                       and time.monotonic() < deadline):
                    pass
                wait_until = time.perf_counter() + rng.uniform(0, 5e-6)
                while time.perf_counter() < wait_until:
                    pass
            else:
                time.sleep(rng.uniform(0.01, self.latest_kill))
        finally:
            program.send_signal(signal.SIGKILL)
            program.wait()

    def test_sigkill_during_history_writes_then_the_next_run(self):
        rng = random.Random(20270102)
        torn_before = cut_back = fragments = lost = wrong = journals_left = 0
        earlier = b"".join(self.earlier)
        for trial in range(self.TRIALS):
            scratch = Scratch()
            try:
                scratch.settings("INPUT FILE=QUOTES.TXT", "HISTORY=YES")
                scratch.write("QUOTES.TXT", self.REPORT)
                scratch.write("CHISTORY.TXT", earlier)
                self.kill(scratch, rng, trial % 2 == 1)
                before = scratch.read("CHISTORY.TXT")
                journal = journal_record(scratch) is not None
                torn_before += torn_lines(before)
                scratch.settings("INPUT FILE=NEXT.TXT", "HISTORY=YES")
                scratch.write("NEXT.TXT", self.NEXT)
                self.assertEqual(scratch.run().returncode, 0)
                journals_left += journal_record(scratch) is not None
                after = scratch.read("CHISTORY.TXT")
                fragments += torn_lines(after)
                lines = after.splitlines(keepends=True)
                if lines[-len(self.earlier):] != self.earlier:
                    wrong += 1
                kept = b"".join(lines[:-len(self.earlier)])
                if not kept.startswith(earlier):
                    lost += len(self.earlier)
                converted = kept[len(earlier):].splitlines(keepends=True)
                for n, line in enumerate(converted):
                    if n < len(self.reference) and line == self.reference[n]:
                        continue
                    # A fragment is given a line end of its own by the next write.
                    if n < len(self.reference) and self.reference[n].startswith(line[:-2]):
                        fragments += 1
                    else:
                        wrong += 1
                if not before.startswith(kept):
                    wrong += 1
                # Only the write the kill cut short may go, and without a journal none did.
                gone = before[len(kept):]
                if gone:
                    cut_back += 1
                    if not journal or len(gone) > BUFFER_BYTES:
                        lost += len(gone.splitlines())
            finally:
                scratch.close()
        print(f"\nSIGKILL trials on the history: {self.TRIALS}, killed in the middle of a line: "
              f"{torn_before}, cut back by the next run: {cut_back}, fragments left: "
              f"{fragments}, lines lost: {lost}, wrong lines: {wrong}, records left in the journal: "
              f"{journals_left}", file=sys.stderr)
        self.assertEqual((fragments, lost, wrong, journals_left), (0, 0, 0, 0))

    def test_sigkill_with_new_then_the_same_report_again(self):
        """HISTORY=NEW: whatever a kill left, the same report converted again leaves every line
        of it in the history once, no fragment, and the earlier lines as they were."""
        rng = random.Random(20270105)
        earlier = b"".join(self.earlier)
        for trial in range(max(4, self.TRIALS // 4)):
            scratch = Scratch()
            try:
                scratch.settings("INPUT FILE=QUOTES.TXT", "HISTORY=NEW")
                scratch.write("QUOTES.TXT", self.REPORT)
                scratch.write("CHISTORY.TXT", earlier)
                self.kill(scratch, rng, trial % 2 == 1)
                self.assertEqual(scratch.run(timeout=600).returncode, 0)
                after = scratch.read("CHISTORY.TXT")
                self.assertTrue(after.startswith(earlier))
                self.assertEqual(torn_lines(after), 0)
                lines = after[len(earlier):].splitlines(keepends=True)
                self.assertEqual(len(lines), len(set(lines)), "a line doubled")
                self.assertEqual(set(lines), set(self.reference))
                self.assertIsNone(journal_record(scratch))
            finally:
                scratch.close()

    def test_a_run_killed_beside_one_that_finishes(self):
        rng = random.Random(20270103)
        for trial in range(max(4, self.TRIALS // 10)):
            scratch = Scratch()
            try:
                scratch.settings("INPUT FILE=QUOTES.TXT", "HISTORY=YES")
                scratch.write("QUOTES.TXT", self.REPORT)
                scratch.write("CHISTORY.TXT", b"".join(self.earlier))
                survivor = subprocess.Popen([BINARY], cwd=scratch.path,
                                            stdin=subprocess.DEVNULL, stderr=subprocess.PIPE)
                self.kill(scratch, rng, trial % 2 == 1)
                _, errors = survivor.communicate(timeout=600)
                self.assertEqual((survivor.returncode, errors), (0, b""))
                scratch.settings("INPUT FILE=NEXT.TXT", "HISTORY=YES")
                scratch.write("NEXT.TXT", self.NEXT)
                self.assertEqual(scratch.run().returncode, 0)
                after = scratch.read("CHISTORY.TXT")
                self.assertIsNone(journal_record(scratch))
                self.assertEqual(torn_lines(after), 0)
                seen = {}
                for line in after.splitlines(keepends=True):
                    seen[line] = seen.get(line, 0) + 1
                # The survivor's every line, the killed run's whole writes, nothing else.
                known = set(self.reference) | set(self.earlier)
                self.assertEqual([line for line in seen if line not in known], [])
                self.assertEqual([line for line in self.reference if not 1 <= seen[line] <= 2],
                                 [])
            finally:
                scratch.close()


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
