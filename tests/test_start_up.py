"""End-to-end checks of what happens before the main flow: the command line."""

import subprocess
import unittest

from tkrx_run import BINARY, Scratch

TOO_MANY = b"\r\nToo many arguments on the command line!\r\n"


class CommandLineTest(unittest.TestCase):
    def setUp(self):
        self.scratch = Scratch()
        self.addCleanup(self.scratch.close)
        self.scratch.settings("INPUT FILE=QUOTES.TXT")
        self.scratch.write("QUOTES.TXT", b"header\r\n")

    def run_with(self, *arguments):
        return subprocess.run([BINARY, *arguments], cwd=self.scratch.path,
                              stdin=subprocess.DEVNULL, capture_output=True, timeout=60)

    def test_nineteen_words_are_accepted_and_ignored(self):
        result = self.run_with("a,b", *"cdefghijklmnopqr", "\"s t\"")
        self.assertEqual(result.returncode, 255)
        self.assertEqual(result.stdout, b"")
        self.assertIn(b"No stocks found", result.stderr, "the run went ahead")

    def test_a_twentieth_word_stops_before_anything_runs(self):
        result = self.run_with("a,b", *"cdefghijklmnopqr", "s t")
        self.assertEqual(result.returncode, 255)
        self.assertEqual(result.stdout, TOO_MANY)
        self.assertEqual(result.stderr, b"", "the run never began")


if __name__ == "__main__":
    unittest.main()
