"""Files that cannot be made, written or read: every failure reaches the user, no file is torn."""

import os
import resource
import signal
import subprocess
import threading
import time
import unittest

from tkrx_run import BINARY, Scratch, asan_options, crlf
from write_faults import (ALL_OUTPUTS, FAILED, OUTPUT_NAMES, SETPRIV, STRACE,
                          journal_record, quote_report, reference_outputs, run_as_nobody, run_traced,
                          torn_lines)

INPUT_HINT = "Check for valid CompuServe saved stock file or settings in TKRX.INI file"
HISTORY_HINT = "Check for valid history file CHISTORY.TXT in the current directory"


def output_hint(n):
    return f"Check for valid directory name in the line OUTPUT FILE{n}= in TKRX.INI file"


PREFIX = "tkrx: "


def disk_error(operation, reason, name):
    return f"Error on disk C: during {operation}: {reason} ({name})"


class FaultTest(unittest.TestCase):
    REPORT = quote_report(40)

    @classmethod
    def setUpClass(cls):
        cls.reference = reference_outputs(cls.REPORT)

    def setUp(self):
        self.scratch = Scratch()
        self.addCleanup(self.scratch.close)
        self.scratch.write("QUOTES.TXT", self.REPORT)

    def lines(self, result):
        """The messages on standard error, without the program's name before each."""
        lines = result.stderr.decode("latin-1").splitlines()
        self.assertTrue(all(line.startswith(PREFIX) for line in lines), lines)
        return [line[len(PREFIX):] for line in lines]

    def assertWhole(self, name):
        self.assertEqual(self.scratch.read(name).splitlines(keepends=True), self.reference[name],
                         name)

    def assertWholeLinesOfTheReference(self, name):
        data = self.scratch.read(name)
        self.assertEqual(torn_lines(data), 0, name)
        lines = data.splitlines(keepends=True)
        self.assertEqual(lines, self.reference[name][:len(lines)], name)


class StopTest(FaultTest):
    def test_outputs_that_cannot_be_made_or_are_named_twice_stop_the_run(self):
        cases = [
            ("a forbidden character", ("OUTPUT FILE1=PRI?CES.PRN",),
             ["ERROR 13 INVALID DATA PRI?CES.PRN", output_hint(1)]),
            ("a directory", ("OUTPUT FILE1=ADIR",), ["ERROR 5 ACCESS DENIED ADIR", output_hint(1)]),
            ("a second name of output 1", ("OUTPUT FILE1=PRICES.PRN", "OUTPUT FILE2=prices.prn"),
             ["ERROR 51 FILE ALREADY OPEN PRICES.PRN", output_hint(2)]),
            ("a hard link to output 1", ("OUTPUT FILE1=PRICES.PRN", "OUTPUT FILE3=LINK.TXT"),
             ["ERROR 51 FILE ALREADY OPEN LINK.TXT", output_hint(3)]),
            ("the history as output 2", ("OUTPUT FILE2=CHISTORY.TXT", "HISTORY=YES"),
             ["ERROR 51 FILE ALREADY OPEN CHISTORY.TXT", output_hint(2)]),
            ("the history's journal as output 3", ("OUTPUT FILE3=chistory.jnl", "HISTORY=NEW"),
             ["ERROR 51 FILE ALREADY OPEN CHISTORY.JNL", output_hint(3)]),
            ("the history a directory", ("OUTPUT FILE1=PRICES.PRN", "HISTORY=YES"),
             ["ERROR 5 ACCESS DENIED CHISTORY.TXT", HISTORY_HINT]),
        ]
        for label, settings, message in cases:
            with self.subTest(label):
                scratch = Scratch()
                self.addCleanup(scratch.close)
                scratch.write("QUOTES.TXT", self.REPORT)
                scratch.write("PRICES.PRN", "as it was")
                os.link(scratch.path / "PRICES.PRN", scratch.path / "LINK.TXT")
                if label == "the history a directory":
                    (scratch.path / "CHISTORY.TXT").mkdir()
                else:
                    scratch.write("CHISTORY.TXT", "as it was")
                (scratch.path / "ADIR").mkdir()
                scratch.settings("INPUT FILE=QUOTES.TXT", *settings)
                result = scratch.run()
                self.assertEqual(result.returncode, FAILED)
                self.assertEqual(self.lines(result), message)
                if "FILE ALREADY OPEN" in message[0]:
                    self.assertEqual(scratch.read("PRICES.PRN"), b"as it was", "nothing emptied")
                    self.assertEqual(scratch.read("CHISTORY.TXT"), b"as it was")

    def test_inputs_that_are_no_text_files_stop_the_run(self):
        cases = {
            "\\DEV\\FULL": "ERROR 5 ACCESS DENIED \\DEV\\FULL",
            "\\DEV\\ZERO": "ERROR 5 ACCESS DENIED \\DEV\\ZERO",
            "ADIR": "ERROR 5 ACCESS DENIED ADIR",
        }
        (self.scratch.path / "ADIR").mkdir()
        for name, message in cases.items():
            with self.subTest(name):
                self.scratch.settings(f"INPUT FILE={name}", "OUTPUT FILE1=PRICES.PRN")
                result = self.scratch.run(timeout=30)
                self.assertEqual(result.returncode, FAILED)
                self.assertEqual(self.lines(result), [message, INPUT_HINT])

    def test_a_settings_file_that_is_a_device_stops_the_run(self):
        os.symlink("/dev/zero", self.scratch.path / "TKRX.INI")
        result = self.scratch.run(timeout=30)
        self.assertEqual(result.returncode, FAILED)
        self.assertEqual(self.lines(result), ["ERROR 5 ACCESS DENIED TKRX.INI", INPUT_HINT])

    def test_settings_and_quotes_are_read_from_pipes_and_written_to_one(self):
        for name in ("TKRX.INI", "PIPE", "OUTPIPE"):
            os.mkfifo(self.scratch.path / name)
        settings = list(ALL_OUTPUTS)
        settings[0] = "INPUT FILE=PIPE"
        settings[1] = "OUTPUT FILE1=OUTPIPE"
        received = []
        threads = [
            threading.Thread(target=self.scratch.write, args=("TKRX.INI", crlf(*settings))),
            threading.Thread(target=self.scratch.write, args=("PIPE", self.REPORT)),
            threading.Thread(target=lambda: received.append(self.scratch.read("OUTPIPE"))),
        ]
        for thread in threads:
            thread.start()
        result = self.scratch.run()
        for thread in threads:
            thread.join()
        self.assertEqual(self.lines(result), [])
        self.assertEqual(received[0].splitlines(keepends=True), self.reference["PRICES.PRN"])
        for name in OUTPUT_NAMES[1:]:
            self.assertWhole(name)


class EndlessLineTest(FaultTest):
    def test_ctrl_c_stops_the_reading_of_a_line_without_end(self):
        os.mkfifo(self.scratch.path / "PIPE")
        self.scratch.settings("INPUT FILE=PIPE", "OUTPUT FILE1=PRICES.PRN")
        sent = []

        def write_for_ever():
            try:
                with open(self.scratch.path / "PIPE", "wb") as pipe:
                    while True:
                        sent.append(pipe.write(b"x" * 65536))
            except BrokenPipeError:
                pass

        writer = threading.Thread(target=write_for_ever)
        writer.start()
        program = subprocess.Popen([BINARY], cwd=self.scratch.path, stdin=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE)
        deadline = time.monotonic() + 60
        while len(sent) < 64 and time.monotonic() < deadline:
            time.sleep(0.01)
        program.send_signal(signal.SIGINT)
        _, errors = program.communicate(timeout=60)
        writer.join()
        self.assertEqual(program.returncode, 128 + signal.SIGINT, errors)


class FullDiskTest(FaultTest):
    def test_a_full_disk_for_each_output_and_the_history(self):
        for n, name in enumerate(OUTPUT_NAMES):
            with self.subTest(name):
                scratch = self.scratch = Scratch()
                self.addCleanup(scratch.close)
                scratch.write("QUOTES.TXT", self.REPORT)
                settings = list(ALL_OUTPUTS)
                if name == "CHISTORY.TXT":
                    os.symlink("/dev/full", scratch.path / name)
                    shown = name
                else:
                    settings[n + 1] = f"OUTPUT FILE{n + 1}=\\DEV\\FULL"
                    shown = "\\DEV\\FULL"
                scratch.settings(*settings)
                result = scratch.run()
                self.assertEqual(result.returncode, FAILED)
                self.assertEqual(self.lines(result), [disk_error("write", "Disk full", shown)])
                for other in OUTPUT_NAMES:
                    if other != name:
                        self.assertWhole(other)


class LongFullDiskTest(FaultTest):
    # Enough quotes that output 1's buffer fills and is written in the middle of the run.
    REPORT = quote_report(4000)

    def test_a_disk_that_fills_in_the_middle_ends_the_run_with_every_file_whole(self):
        settings = list(ALL_OUTPUTS)
        settings[2] = "OUTPUT FILE2=\\DEV\\FULL"
        self.scratch.settings(*settings)
        result = self.scratch.run(timeout=300)
        self.assertEqual(result.returncode, FAILED)
        self.assertEqual(self.lines(result), [disk_error("write", "Disk full", "\\DEV\\FULL")])
        for name in ("PRICES.PRN", "METASTK.TXT", "CHISTORY.TXT"):
            self.assertWholeLinesOfTheReference(name)
        self.assertLess(len(self.scratch.read("PRICES.PRN").splitlines()), 4000)


@unittest.skipUnless(STRACE, "strace is not installed: no injected disk errors")
class InjectedErrorTest(FaultTest):
    def test_a_disk_error_writing_each_output_and_the_history(self):
        for name in OUTPUT_NAMES:
            with self.subTest(name):
                scratch = self.scratch = Scratch()
                self.addCleanup(scratch.close)
                scratch.write("QUOTES.TXT", self.REPORT)
                scratch.settings(*ALL_OUTPUTS)
                result = run_traced(scratch, "-P", str(scratch.path / name),
                                    "-e", "inject=write:error=EIO:when=1")
                self.assertEqual(result.returncode, FAILED)
                self.assertEqual(self.lines(result), [disk_error("write", "General failure", name)])
                self.assertEqual(scratch.read(name), b"", "its lines are given up, none torn")
                for other in OUTPUT_NAMES:
                    if other != name:
                        self.assertWhole(other)


@unittest.skipUnless(STRACE, "strace is not installed: no injected disk errors")
class FailedTakeBackTest(FaultTest):
    """A file size limit cuts a write short, and the ftruncate that takes it back fails."""

    REPORT = quote_report(3000)
    LIMIT = 50 * 1024

    def run_limited(self):
        def limit():
            resource.setrlimit(resource.RLIMIT_FSIZE, (self.LIMIT, self.LIMIT))
        environment = dict(os.environ, ASAN_OPTIONS=asan_options("detect_leaks=0"))
        return subprocess.run([STRACE, "-f", "-qq", "-o", os.devnull,
                               "-e", "inject=ftruncate:error=EIO", BINARY],
                              cwd=self.scratch.path, stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=300, env=environment,
                              preexec_fn=limit)

    def test_it_is_reported_as_its_own_failure(self):
        self.scratch.settings("INPUT FILE=QUOTES.TXT", "OUTPUT FILE1=PRICES.PRN")
        result = self.run_limited()
        self.assertEqual(result.returncode, FAILED)
        self.assertEqual(self.lines(result),
                         [disk_error("write", "General failure", "PRICES.PRN")])

    def test_the_next_run_cuts_the_history_back(self):
        self.scratch.settings("INPUT FILE=QUOTES.TXT", "HISTORY=YES")
        result = self.run_limited()
        self.assertEqual(result.returncode, FAILED)
        self.assertEqual(self.lines(result),
                         [disk_error("write", "General failure", "CHISTORY.TXT")])
        self.assertEqual(len(self.scratch.read("CHISTORY.TXT")), self.LIMIT)
        start, count = journal_record(self.scratch)
        self.assertEqual(start, 0)
        self.assertGreater(count, self.LIMIT)
        self.assertEqual(self.scratch.run().returncode, 0)
        self.assertIsNone(journal_record(self.scratch))
        self.assertWhole("CHISTORY.TXT")


@unittest.skipUnless(STRACE, "strace is not installed: no injected disk errors")
class InjectedReadErrorTest(FaultTest):
    # Several blocks of the quote file are read; the third read fails.
    REPORT = quote_report(3000)

    def test_a_disk_error_in_the_middle_of_the_quote_file(self):
        self.scratch.settings(*ALL_OUTPUTS)
        result = run_traced(self.scratch, "-P", str(self.scratch.path / "QUOTES.TXT"),
                            "-e", "inject=pread64:error=EIO:when=3", timeout=300)
        self.assertEqual(result.returncode, FAILED)
        self.assertEqual(self.lines(result), [disk_error("read", "General failure", "QUOTES.TXT")])
        for name in OUTPUT_NAMES:
            self.assertWholeLinesOfTheReference(name)
        self.assertLess(len(self.scratch.read("PRICES.PRN").splitlines()), 3000)


@unittest.skipUnless(SETPRIV and os.geteuid() == 0,
                     "setpriv is missing or the tests do not run as root: no rights to drop")
class WithoutRightsTest(FaultTest):
    def setUp(self):
        super().setUp()
        os.chmod(self.scratch.path, 0o755)

    def run_program(self):
        result = run_as_nobody(self.scratch)
        self.assertEqual(result.returncode, FAILED)
        return self.lines(result)

    def test_a_read_only_output_file(self):
        self.scratch.write("PRICES.PRN", "as it was")
        os.chmod(self.scratch.path / "PRICES.PRN", 0o444)
        self.scratch.settings("INPUT FILE=QUOTES.TXT", "OUTPUT FILE1=PRICES.PRN")
        self.assertEqual(self.run_program(), ["ERROR 5 ACCESS DENIED PRICES.PRN", output_hint(1)])
        self.assertEqual(self.scratch.read("PRICES.PRN"), b"as it was")

    def test_an_output_in_a_directory_without_write_rights(self):
        (self.scratch.path / "OUT").mkdir(mode=0o555)
        os.chmod(self.scratch.path / "OUT", 0o555)
        self.scratch.settings("INPUT FILE=QUOTES.TXT", "OUTPUT FILE2=OUT\\QUOTES.CSV")
        self.assertEqual(self.run_program(),
                         ["ERROR 5 ACCESS DENIED OUT\\QUOTES.CSV", output_hint(2)])

    def test_a_history_that_cannot_be_made_or_written(self):
        self.scratch.settings("INPUT FILE=QUOTES.TXT", "HISTORY=YES")
        os.chmod(self.scratch.path, 0o555)
        self.assertEqual(self.run_program(), ["ERROR 5 ACCESS DENIED CHISTORY.TXT", HISTORY_HINT])
        os.chmod(self.scratch.path, 0o755)
        self.scratch.write("CHISTORY.TXT", "as it was")
        os.chmod(self.scratch.path / "CHISTORY.TXT", 0o444)
        self.assertEqual(self.run_program(), ["ERROR 5 ACCESS DENIED CHISTORY.TXT", HISTORY_HINT])
        self.assertEqual(self.scratch.read("CHISTORY.TXT"), b"as it was")


if __name__ == "__main__":
    unittest.main()
