"""Closed standard streams and named pipes: no message or export lands in a file of the user's,
and the export ends on a signal while it waits for a pipe."""

import itertools
import os
import signal
import subprocess
import threading
import time
import unittest

from tkrx_run import BINARY, EXAMPLES, Scratch, crlf

HISTORY = crlf('"IBM",95.875,12/22/26,96.25,94.125,4513200')
SIGNAL_STATUSES = ((signal.SIGINT, 130), (signal.SIGTERM, 143), (signal.SIGHUP, 129))


def run_with_closed(scratch, streams, *arguments):
    """Runs the program with the given standard streams (0, 1, 2) closed; its status, and its
    standard error when that is open."""
    closing = " ".join(f"{stream}>&-" if stream else "<&-" for stream in streams)
    command = " ".join([BINARY, *arguments]) + " " + closing
    result = subprocess.run(["sh", "-c", command], cwd=scratch.path, capture_output=True,
                            timeout=120)
    return result.returncode, result.stderr


class ClosedStreamTest(unittest.TestCase):
    def setUp(self):
        self.scratch = Scratch()
        self.addCleanup(self.scratch.close)

    def test_no_message_lands_in_a_file_of_the_users(self):
        self.scratch.write("TKRX.INI", (EXAMPLES / "TKRX.INI").read_bytes())
        self.scratch.write("QUOTES.TXT", (EXAMPLES / "QUOTES.TXT").read_bytes())
        self.scratch.run()
        expected = self.scratch.files()
        for path in list(expected):
            if path not in ("TKRX.INI", "QUOTES.TXT"):
                os.remove(self.scratch.path / path)
        for streams in ((2,), (1, 2), (0, 1, 2)):
            with self.subTest(streams=streams):
                for path in list(self.scratch.files()):
                    if path not in ("TKRX.INI", "QUOTES.TXT"):
                        os.remove(self.scratch.path / path)
                status, _ = run_with_closed(self.scratch, streams, "-v")
                self.assertEqual(status, 0)
                after = self.scratch.files()
                # The history grew by one run, as it does; nothing else differs.
                self.assertEqual({path: data for path, data in after.items()
                                  if path != "CHISTORY.TXT"},
                                 {path: data for path, data in expected.items()
                                  if path != "CHISTORY.TXT"})
                self.assertEqual(after["CHISTORY.TXT"], expected["CHISTORY.TXT"])

    def test_an_export_to_a_closed_output_is_a_write_error(self):
        self.scratch.write("CHISTORY.TXT", HISTORY)
        status, errors = run_with_closed(self.scratch, (1,), "--export=csv")
        self.assertEqual(status, 2)
        self.assertEqual(errors, b"tkrx: write error: Bad file descriptor\n")
        self.assertEqual(self.scratch.read("CHISTORY.TXT"), HISTORY)

    def test_a_stop_message_with_standard_error_closed_lands_nowhere(self):
        self.scratch.settings("INPUT FILE=MISSING.TXT", "OUTPUT FILE1=PRICES.PRN", "HISTORY=YES")
        settings = self.scratch.read("TKRX.INI")
        status, _ = run_with_closed(self.scratch, (2,))
        self.assertEqual(status, 2)
        self.assertEqual(self.scratch.read("TKRX.INI"), settings)


class ExportPipeTest(unittest.TestCase):
    def test_a_pipe_nobody_writes_ends_on_each_signal(self):
        for name in ("CHISTORY.TXT", "TKRX.INI"):
            for number, status in SIGNAL_STATUSES:
                with self.subTest(name=name, signal=number):
                    scratch = Scratch()
                    self.addCleanup(scratch.close)
                    scratch.write("CHISTORY.TXT", HISTORY) if name != "CHISTORY.TXT" else None
                    os.mkfifo(scratch.path / name)
                    program = subprocess.Popen([BINARY, "--export=csv"], cwd=scratch.path,
                                               stdin=subprocess.DEVNULL,
                                               stdout=subprocess.PIPE, stderr=subprocess.PIPE)
                    try:
                        time.sleep(0.3)
                        program.send_signal(number)
                        _, errors = program.communicate(timeout=10)
                    finally:
                        if program.poll() is None:
                            program.kill()
                            program.wait()
                    self.assertEqual(program.returncode, status, errors)

    def test_the_export_ends_when_its_output_is_closed(self):
        # The history is a pipe that never ends: only a closed output can end the export.
        scratch = Scratch()
        self.addCleanup(scratch.close)
        os.mkfifo(scratch.path / "CHISTORY.TXT")
        program = subprocess.Popen([BINARY, "--export=csv"], cwd=scratch.path,
                                   stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE)

        def feed():
            try:
                with open(scratch.path / "CHISTORY.TXT", "wb") as pipe:
                    for n in itertools.count():
                        pipe.write(crlf(f'"T{n}",1.5,12/22/26,2,1,100'))
            except (BrokenPipeError, ValueError):
                pass

        feeder = threading.Thread(target=feed, daemon=True)
        feeder.start()
        try:
            program.stdout.readline()
            program.stdout.close()
            program.wait(timeout=60)
        finally:
            if program.poll() is None:
                program.kill()
                program.wait()
        feeder.join(timeout=60)
        # A reader gone is the end a SIGPIPE gives, without a word.
        self.assertEqual(program.returncode, 128 + signal.SIGPIPE)
        self.assertEqual(program.stderr.read(), b"")
        program.stderr.close()

    def test_an_export_into_head_ends_quietly_as_sigpipe_ends_it(self):
        scratch = Scratch()
        self.addCleanup(scratch.close)
        scratch.write("CHISTORY.TXT", b"".join(
            crlf(f'"T{n}",1.5,12/22/26,2,1,100') for n in range(20000)))
        result = subprocess.run(
            ["bash", "-c", f'{BINARY} --export=csv | head -1; echo "${{PIPESTATUS[0]}}" >&2'],
            cwd=scratch.path, capture_output=True, timeout=120)
        self.assertEqual(result.stdout, b"date,ticker,last,high,low,volume\n")
        self.assertEqual(result.stderr, b"141\n")

    def test_new_with_a_pipe_as_the_history_writes_every_quote(self):
        scratch = Scratch()
        self.addCleanup(scratch.close)
        os.mkfifo(scratch.path / "CHISTORY.TXT")
        scratch.write("QUOTES.TXT", (EXAMPLES / "QUOTES.TXT").read_bytes())
        scratch.settings("INPUT FILE=QUOTES.TXT", "HISTORY=NEW")
        reader = subprocess.Popen(["cat", str(scratch.path / "CHISTORY.TXT")],
                                  stdout=subprocess.PIPE)
        result = scratch.run()
        output, _ = reader.communicate(timeout=60)
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        self.assertEqual(len(output.splitlines()), 8)

    def test_a_pipe_as_the_history_is_exported(self):
        scratch = Scratch()
        self.addCleanup(scratch.close)
        os.mkfifo(scratch.path / "CHISTORY.TXT")
        program = subprocess.Popen([BINARY, "--export=csv"], cwd=scratch.path,
                                   stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE)
        with open(scratch.path / "CHISTORY.TXT", "wb") as pipe:
            pipe.write(HISTORY)
        output, errors = program.communicate(timeout=60)
        self.assertEqual((program.returncode, errors), (0, b""))
        self.assertEqual(output, b"date,ticker,last,high,low,volume\n"
                                 b'2026-12-22,"IBM",95.875,96.25,94.125,4513200\n')


if __name__ == "__main__":
    unittest.main()
