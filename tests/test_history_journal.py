"""The history's journal as users meet it: a run killed at its history write, then the history
changed by something else before the next run; two folders that share one history; a journal
that is a link, garbage or an impossible record; a history the host cannot lock."""

import os
import shutil
import signal
import subprocess
import time
import unittest

from tkrx_run import BINARY, Scratch, crlf, quote_a
from write_faults import (FAILED, STRACE, journal_record, quote_report, reference_outputs,
                          run_traced, torn_lines)

REPORT = quote_report(12000)
NEXT = crlf("header", *(quote_a(f"N{n:05d}", "100", "2.000", "1.000", "1.500", "+0.250",
                                "16:10") for n in range(3)))
EARLIER = crlf('"E1",1.5,12/22/26,2,1,100', '"E2",1.5,12/22/26,2,1,100')
KILL_TRIES = 200


def kill_at_the_history_write(folder, history):
    """Starts a run in the folder and kills it as its first write to the history has begun;
    true when it left the torn remainder of that write behind."""
    size = history.stat().st_size
    program = subprocess.Popen([BINARY], cwd=folder, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + 60
        while (history.stat().st_size == size and program.poll() is None
               and time.monotonic() < deadline):
            pass
    finally:
        program.send_signal(signal.SIGKILL)
        program.wait()
    return torn_lines(history.read_bytes()) == 1


def torn_history(scratch, folder=None, history=None, journal=None):
    """Kills runs until one leaves the torn remainder of its history write and its record."""
    folder = folder or scratch.path
    history = history or scratch.path / "CHISTORY.TXT"
    journal = journal or folder / "CHISTORY.JNL"
    for _ in range(KILL_TRIES):
        history.write_bytes(EARLIER)
        journal.unlink(missing_ok=True)
        if kill_at_the_history_write(folder, history):
            return
    raise AssertionError("no kill left a torn write")


def whole_lines(data):
    return [line for line in data.splitlines(keepends=True) if line.endswith(b"\r\n")]


class AfterAKillTest(unittest.TestCase):
    def setUp(self):
        self.scratch = Scratch()
        self.addCleanup(self.scratch.close)
        self.scratch.settings("INPUT FILE=QUOTES.TXT", "HISTORY=YES")
        self.scratch.write("QUOTES.TXT", REPORT)

    def next_run(self, folder=None):
        (folder or self.scratch.path).joinpath("NEXT.TXT").write_bytes(NEXT)
        result = subprocess.run([BINARY, "-i", "NEXT.TXT"], cwd=folder or self.scratch.path,
                                stdin=subprocess.DEVNULL, capture_output=True, timeout=300)
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_the_next_run_cuts_back_its_own_torn_write(self):
        torn_history(self.scratch)
        self.assertIsNotNone(journal_record(self.scratch))
        self.next_run()
        after = self.scratch.read("CHISTORY.TXT")
        self.assertEqual(torn_lines(after), 0)
        self.assertIsNone(journal_record(self.scratch))
        self.assertTrue(after.startswith(EARLIER))
        self.assertTrue(after.endswith(reference_outputs(NEXT)["CHISTORY.TXT"][-1]))

    def test_the_export_skips_the_torn_write_until_it_is_cut_back(self):
        torn_history(self.scratch)
        torn = self.scratch.read("CHISTORY.TXT")[len(EARLIER):]
        result = self.scratch.run("--export=csv")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(len(result.stdout.splitlines()), 3)
        self.assertEqual(result.stderr,
                         f"tkrx: {len(torn.splitlines())} lines of CHISTORY.TXT skipped\n".encode())

    def test_a_change_by_another_program_is_never_cut(self):
        def appended(history):
            with open(history, "ab") as file:
                file.write(b"echo from another program\n")

        def edited_in_place(history):
            # The last line before the killed write, in place.
            data = bytearray(history.read_bytes())
            data[len(EARLIER) - 5] = ord("9")
            with open(history, "r+b") as file:
                file.write(data)

        def rewritten_as_sed_does(history):
            data = history.read_bytes().replace(b'"E1"', b'"E9"')
            history.with_name("sedtmp").write_bytes(data)
            os.rename(history.with_name("sedtmp"), history)

        def restored_from_a_backup(history):
            # A backup of the history a few runs later, put back in place by cp.
            later = EARLIER + b"".join(reference_outputs(REPORT)["CHISTORY.TXT"][:200])
            with open(history, "r+b") as file:
                file.write(later)
                file.truncate()

        for change in (appended, edited_in_place, rewritten_as_sed_does, restored_from_a_backup):
            with self.subTest(change.__name__):
                torn_history(self.scratch)
                history = self.scratch.path / "CHISTORY.TXT"
                change(history)
                changed = history.read_bytes()
                self.next_run()
                after = history.read_bytes()
                self.assertEqual(after[:len(changed)], changed)
                self.assertIsNone(journal_record(self.scratch))

    def test_a_copy_of_the_folder_with_its_journal_cuts_nothing(self):
        torn_history(self.scratch)
        copy = self.scratch.path / "copy"
        shutil.copytree(self.scratch.path, copy, ignore=shutil.ignore_patterns("copy"))
        before = (copy / "CHISTORY.TXT").read_bytes()
        self.next_run(copy)
        self.assertEqual((copy / "CHISTORY.TXT").read_bytes()[:len(before)], before)

    def test_two_folders_sharing_one_history_through_links(self):
        shared = self.scratch.path / "shared.txt"
        shared.write_bytes(EARLIER)
        folders = []
        for name in ("a", "b"):
            folder = self.scratch.path / name
            folder.mkdir()
            os.symlink(shared, folder / "CHISTORY.TXT")
            (folder / "QUOTES.TXT").write_bytes(REPORT)
            (folder / "TKRX.INI").write_bytes(crlf("INPUT FILE=QUOTES.TXT", "HISTORY=YES"))
            folders.append(folder)
        # One journal, beside the real file: the other folder's run cuts the torn write back.
        journal = self.scratch.path / "shared.JNL"
        torn_history(self.scratch, folders[0], shared, journal)
        for folder in folders:
            self.assertFalse((folder / "CHISTORY.JNL").exists())
        # The other folder's export reads the same journal: the torn write is no quotes.
        torn = shared.read_bytes()[len(EARLIER):]
        export = subprocess.run([BINARY, "--export=csv"], cwd=folders[1],
                                stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
        self.assertEqual(export.returncode, 0, export.stderr)
        self.assertEqual(len(export.stdout.splitlines()), 1 + 2)
        self.assertEqual(export.stderr,
                         f"tkrx: {len(torn.splitlines())} lines of CHISTORY.TXT skipped\n"
                         .encode())
        self.next_run(folders[1])
        before = shared.read_bytes()
        self.assertTrue(before.startswith(EARLIER))
        self.assertEqual(torn_lines(before), 0)
        self.assertEqual(len(whole_lines(before)), 2 + 3)
        self.next_run(folders[0])
        after = shared.read_bytes()
        self.assertEqual(after[:len(before)], before)
        self.assertEqual(len(whole_lines(after)), 2 + 6)

    def test_two_folders_sharing_one_history_through_hard_links(self):
        # One inode under two names has no real path: each name keeps its own journal, and
        # neither run cuts the other's lines.
        folders = []
        for name in ("a", "b"):
            folder = self.scratch.path / name
            folder.mkdir()
            (folder / "QUOTES.TXT").write_bytes(REPORT)
            (folder / "TKRX.INI").write_bytes(crlf("INPUT FILE=QUOTES.TXT", "HISTORY=YES"))
            folders.append(folder)
        history = folders[0] / "CHISTORY.TXT"
        torn_history(self.scratch, folders[0], history)
        os.link(history, folders[1] / "CHISTORY.TXT")
        torn = history.read_bytes()
        self.next_run(folders[1])
        before = history.read_bytes()
        self.assertEqual(before[:len(torn)], torn)
        self.next_run(folders[0])
        after = history.read_bytes()
        self.assertEqual(after[:len(before)], before)
        self.assertEqual(torn_lines(after), 0)
        self.assertEqual(len(after.splitlines()), len(torn.splitlines()) + 6)
        # The fragment stays a line of its own, which the export skips and counts.
        result = subprocess.run([BINARY, "--export=csv"], cwd=folders[0],
                                stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        # A header, and the second run's three quotes are repeats of the first's.
        skipped = len(after.splitlines()) - 3 - (len(result.stdout.splitlines()) - 1)
        self.assertIn(skipped, (0, 1))
        self.assertEqual(result.stderr,
                         b"tkrx: 1 line of CHISTORY.TXT skipped\n" if skipped else b"")


class JournalFileTest(unittest.TestCase):
    def setUp(self):
        self.scratch = Scratch()
        self.addCleanup(self.scratch.close)
        self.scratch.settings("INPUT FILE=NEXT.TXT", "HISTORY=YES")
        self.scratch.write("NEXT.TXT", NEXT)
        self.scratch.write("CHISTORY.TXT", EARLIER)

    def test_a_journal_that_is_a_link_is_refused_and_its_target_kept(self):
        settings = self.scratch.read("TKRX.INI")
        os.symlink("TKRX.INI", self.scratch.path / "CHISTORY.JNL")
        result = self.scratch.run()
        self.assertEqual(result.returncode, FAILED)
        self.assertEqual(result.stderr.decode().splitlines()[0],
                         "tkrx: Error on disk C: during write: General failure (CHISTORY.JNL)")
        self.assertEqual(self.scratch.read("TKRX.INI"), settings)
        self.assertEqual(self.scratch.read("CHISTORY.TXT"), EARLIER)

    def test_the_journal_beside_a_linked_history_is_no_output_and_never_the_history(self):
        (self.scratch.path / "shared").mkdir()
        self.scratch.write("shared/quotes.txt", EARLIER)
        os.remove(self.scratch.path / "CHISTORY.TXT")
        os.symlink("shared/quotes.txt", self.scratch.path / "CHISTORY.TXT")
        self.assertEqual(self.scratch.run().returncode, 0)
        self.assertTrue(self.scratch.exists("shared/quotes.JNL"))
        history = self.scratch.read("shared/quotes.txt")
        self.scratch.settings("INPUT FILE=NEXT.TXT", "HISTORY=YES",
                              "OUTPUT FILE1=shared\\quotes.JNL")
        result = self.scratch.run()
        self.assertEqual(result.returncode, FAILED)
        self.assertEqual(result.stderr.decode().splitlines()[0],
                         "tkrx: ERROR 51 FILE ALREADY OPEN SHARED\\QUOTES.JNL")
        self.assertEqual(self.scratch.read("shared/quotes.txt"), history)
        # A real file with the journal's own name keeps the journal beside the link.
        self.scratch.write("shared/data.JNL", EARLIER)
        os.remove(self.scratch.path / "CHISTORY.TXT")
        os.symlink("shared/data.JNL", self.scratch.path / "CHISTORY.TXT")
        self.scratch.settings("INPUT FILE=NEXT.TXT", "HISTORY=YES")
        self.assertEqual(self.scratch.run().returncode, 0)
        after = self.scratch.read("shared/data.JNL")
        self.assertTrue(after.startswith(EARLIER))
        self.assertEqual(len(whole_lines(after)), 2 + 3)
        self.assertIsNone(journal_record(self.scratch))
        self.assertTrue(self.scratch.exists("CHISTORY.JNL"))

    def test_a_journal_of_garbage_or_an_impossible_record_is_cleared(self):
        for journal in (b"x" * 41, b"0 9223372036854775807\n",
                        b"0000000000000000000 9223372036854775807\n",
                        b"0000000000000000 0000000000000000 0000000000000000 7fffffffffffffff "
                        b"0000000000000000 00000000\n"):
            with self.subTest(journal):
                self.scratch.write("CHISTORY.TXT", EARLIER)
                self.scratch.write("CHISTORY.JNL", journal)
                self.assertEqual(self.scratch.run().returncode, 0)
                after = self.scratch.read("CHISTORY.TXT")
                self.assertTrue(after.startswith(EARLIER))
                self.assertEqual(len(after.splitlines()), 5)
                self.assertIsNone(journal_record(self.scratch))

    @unittest.skipUnless(STRACE, "strace is not installed: no injected lock failure")
    def test_a_history_that_cannot_be_locked_is_not_written(self):
        for error in ("ENOLCK", "ENOSYS"):
            with self.subTest(error):
                result = run_traced(self.scratch, "-e", f"inject=flock:error={error}")
                self.assertEqual(result.returncode, FAILED, result.stderr)
                self.assertEqual(
                    result.stderr.decode().splitlines()[0],
                    "tkrx: Error on disk C: during write: Disk cannot lock files (CHISTORY.TXT)")
                self.assertEqual(self.scratch.read("CHISTORY.TXT"), EARLIER)


class LockTest(unittest.TestCase):
    def test_a_second_run_appends_while_the_first_still_converts(self):
        scratch = Scratch()
        self.addCleanup(scratch.close)
        os.mkfifo(scratch.path / "SLOW.TXT")
        scratch.write("FAST.TXT", NEXT)
        scratch.settings("INPUT FILE=SLOW.TXT", "HISTORY=YES")
        first = subprocess.Popen([BINARY], cwd=scratch.path, stdin=subprocess.DEVNULL,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        try:
            with open(scratch.path / "SLOW.TXT", "wb") as slow:
                # More than one block of history lines, so that the first run has written some.
                slow.write(REPORT[:len(REPORT) // 3])
                slow.flush()
                deadline = time.monotonic() + 60
                while (not scratch.exists("CHISTORY.TXT") or
                       not scratch.read("CHISTORY.TXT")) and time.monotonic() < deadline:
                    time.sleep(0.01)
                second = subprocess.run([BINARY, "-i", "FAST.TXT"], cwd=scratch.path,
                                        stdin=subprocess.DEVNULL, capture_output=True,
                                        timeout=10)
                self.assertEqual(second.returncode, 0, second.stderr)
                self.assertIsNone(first.poll())
                self.assertIn(b'"N00002"', scratch.read("CHISTORY.TXT"))
                slow.write(REPORT[len(REPORT) // 3:])
        finally:
            _, errors = first.communicate(timeout=300)
        self.assertEqual((first.returncode, errors), (0, b""))
        self.assertEqual(torn_lines(scratch.read("CHISTORY.TXT")), 0)


if __name__ == "__main__":
    unittest.main()
