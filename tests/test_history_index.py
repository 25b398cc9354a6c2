"""HISTORY=NEW keeps the places of the history's lines in CHISTORY.IDX beside it: used when it
is the history's, caught up after another program's append, built anew when it is not the
history's, and no failure when it cannot be made. It is only a hint: no quote is ever left out
for it, and a kill at any moment leaves each line once."""

import os
import random
import signal
import struct
import subprocess
import time
import unittest

from tkrx_run import BINARY, Scratch, crlf, quote_a
from write_faults import quote_report, reference_outputs, torn_lines

# magic, device, inode, covered, check, slots, entries.
HEADER = struct.Struct("<8sQQqQQQ")


def header(scratch):
    return HEADER.unpack_from(scratch.read("CHISTORY.IDX"))


def report_of(*tickers):
    return crlf("header", *(quote_a(ticker, "100", "2.000", "1.000", "1.500", "+0.250", "16:10")
                            for ticker in tickers))


class HistoryIndexTest(unittest.TestCase):
    def setUp(self):
        self.scratch = Scratch()
        self.addCleanup(self.scratch.close)
        self.scratch.settings("INPUT FILE=QUOTES.TXT", "HISTORY=NEW")

    def convert(self, report):
        self.scratch.write("QUOTES.TXT", report)
        result = self.scratch.run()
        self.assertEqual((result.returncode, result.stderr), (0, b""))

    def test_another_programs_append_is_caught_up_not_rebuilt(self):
        self.convert(report_of("AAA", "BBB"))
        before = os.stat(self.scratch.path / "CHISTORY.IDX")
        other = b'"ZZZ",1,01/04/27,1,1,1\r\n'
        with open(self.scratch.path / "CHISTORY.TXT", "ab") as history:
            history.write(other)
        self.scratch.write("QUOTES.TXT", report_of("BBB", "CCC"))
        self.convert(report_of("BBB", "CCC"))
        history = self.scratch.read("CHISTORY.TXT")
        self.assertEqual([history.count(t) for t in (b'"AAA"', b'"BBB"', b'"CCC"', b'"ZZZ"')],
                         [1, 1, 1, 1])
        after = os.stat(self.scratch.path / "CHISTORY.IDX")
        self.assertEqual(after.st_ino, before.st_ino)
        magic, device, inode, covered, _, slots, entries = header(self.scratch)
        self.assertEqual((magic, covered, entries), (b"TKRXIDX1", len(history), 4))
        status = os.stat(self.scratch.path / "CHISTORY.TXT")
        self.assertEqual((device, inode), (status.st_dev, status.st_ino))
        self.assertEqual(after.st_size, HEADER.size + 8 * slots)

    def test_a_restored_backup_rebuilds_the_index(self):
        self.convert(report_of("AAA"))
        backup = self.scratch.read("CHISTORY.TXT")
        self.convert(report_of("BBB", "CCC"))
        self.scratch.write("CHISTORY.TXT", backup)
        self.convert(report_of("AAA", "BBB"))
        history = self.scratch.read("CHISTORY.TXT")
        self.assertEqual([history.count(t) for t in (b'"AAA"', b'"BBB"', b'"CCC"')], [1, 1, 0])
        # Built anew: only the lines the history holds.
        self.assertEqual(header(self.scratch)[3::3], (len(history), 2))

    def test_any_index_leaves_out_only_what_the_history_holds(self):
        earlier = reference_outputs(report_of("AAA", "BBB"))["CHISTORY.TXT"]
        rng = random.Random(20270105)
        for name, index in {
            "cut": None,
            "random bytes": bytes(rng.randrange(256) for _ in range(100_000)),
            "a NUL run": b"\0" * 100_000,
            "of another history": None,
        }.items():
            with self.subTest(name):
                self.scratch.write("CHISTORY.TXT", b"".join(earlier))
                for stale in ("CHISTORY.IDX",):
                    if self.scratch.exists(stale):
                        os.remove(self.scratch.path / stale)
                if name == "cut":
                    self.convert(report_of("AAA"))
                    self.scratch.write("CHISTORY.IDX", self.scratch.read("CHISTORY.IDX")[:40])
                elif name == "of another history":
                    other = Scratch()
                    self.addCleanup(other.close)
                    other.settings("INPUT FILE=QUOTES.TXT", "HISTORY=NEW")
                    other.write("QUOTES.TXT", report_of("CCC", "DDD"))
                    self.assertEqual(other.run().returncode, 0)
                    self.scratch.write("CHISTORY.IDX", other.read("CHISTORY.IDX"))
                else:
                    self.scratch.write("CHISTORY.IDX", index)
                self.convert(report_of("AAA", "BBB", "CCC", "DDD"))
                history = self.scratch.read("CHISTORY.TXT")
                self.assertEqual(
                    [history.count(t) for t in (b'"AAA"', b'"BBB"', b'"CCC"', b'"DDD"')],
                    [1, 1, 1, 1])
                self.assertEqual(header(self.scratch)[3], len(history))

    def test_an_index_that_cannot_be_made_leaves_new_to_its_memory(self):
        os.mkdir(self.scratch.path / "CHISTORY.IDX")
        self.convert(report_of("AAA", "BBB"))
        self.convert(report_of("BBB", "CCC"))
        history = self.scratch.read("CHISTORY.TXT")
        self.assertEqual([history.count(t) for t in (b'"AAA"', b'"BBB"', b'"CCC"')], [1, 1, 1])

    @unittest.skipIf(os.geteuid() == 0, "root writes in a read-only folder")
    def test_a_read_only_folder_leaves_new_to_its_memory(self):
        self.scratch.write("CHISTORY.TXT", b'"AAA",1.5,01/04/27,2,1,100\r\n')
        self.scratch.write("CHISTORY.JNL", b"")
        os.chmod(self.scratch.path, 0o555)
        self.addCleanup(os.chmod, self.scratch.path, 0o755)
        self.convert(report_of("AAA", "BBB"))
        self.convert(report_of("BBB"))
        history = self.scratch.read("CHISTORY.TXT")
        self.assertEqual([history.count(t) for t in (b'"AAA"', b'"BBB"')], [1, 1])
        self.assertFalse(self.scratch.exists("CHISTORY.IDX"))


class HistoryIndexKillTest(unittest.TestCase):
    """Runs killed at random moments with HISTORY=NEW, one after another over one history and
    its index, then one that finishes: each line of the report once, the earlier lines as they
    were, no fragment."""

    TRIALS = int(os.environ.get("TKRX_HISTORY_KILL_TRIALS", "40")) // 4
    REPORT = quote_report(12000)

    def test_sigkill_loop_with_the_index(self):
        reference = reference_outputs(self.REPORT)["CHISTORY.TXT"]
        earlier = b"".join(reference_outputs(report_of("E1", "E2"))["CHISTORY.TXT"])
        rng = random.Random(20270106)
        for trial in range(max(3, self.TRIALS)):
            scratch = Scratch()
            try:
                scratch.settings("INPUT FILE=QUOTES.TXT", "HISTORY=NEW")
                scratch.write("QUOTES.TXT", report_of("E1", "E2"))
                self.assertEqual(scratch.run().returncode, 0)
                scratch.write("QUOTES.TXT", self.REPORT)
                for _ in range(3):
                    program = subprocess.Popen([BINARY], cwd=scratch.path,
                                               stdin=subprocess.DEVNULL,
                                               stdout=subprocess.DEVNULL,
                                               stderr=subprocess.DEVNULL)
                    time.sleep(rng.uniform(0.005, 0.6))
                    program.send_signal(signal.SIGKILL)
                    program.wait()
                self.assertEqual(scratch.run(timeout=600).returncode, 0)
                after = scratch.read("CHISTORY.TXT")
                self.assertTrue(after.startswith(earlier))
                self.assertEqual(torn_lines(after), 0)
                lines = after[len(earlier):].splitlines(keepends=True)
                self.assertEqual(len(lines), len(set(lines)), f"a line doubled in trial {trial}")
                self.assertEqual(set(lines), set(reference))
                self.assertEqual(header(scratch)[3], len(after))
            finally:
                scratch.close()


if __name__ == "__main__":
    unittest.main()
