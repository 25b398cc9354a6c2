"""Bad bytes as the history: random bytes, NUL runs, a line of 10 MB, CR-only lines. The
export and a HISTORY=NEW conversion end with a clear word, in memory that does not grow with
the bad line."""

import datetime
import os
import random
import resource
import subprocess
import unittest

from tkrx_run import BINARY, Scratch, crlf, quote_a

# A sanitized program cannot run under a limit on its address space (its shadow memory alone
# is larger): the limit is tried on its unsanitized twin, when the build has one.
PROGRAM = os.environ.get("TKRX_UNSANITIZED_BINARY")
ADDRESS_SPACE = 64 * 1024 * 1024
# A history larger than this has its index's build said.
INDEX_NOTICE = 4 * 1024 * 1024


def dated_december_22():
    """The date a quote updated 12/22 is given today: this year's, or last year's before it."""
    today = datetime.date.today()
    year = today.year if (today.month, today.day) >= (12, 22) else today.year - 1
    return f"12/22/{year % 100:02d}"


GOOD = crlf(f'"IBM",95.875,{dated_december_22()},96.25,94.125,4513200')


def bad_histories():
    rng = random.Random(20270105)
    return {
        "random bytes": bytes(rng.randrange(256) for _ in range(300_000)) + b"\r\n" + GOOD,
        "a NUL run": b"\0" * 2_000_000 + b"\r\n" + GOOD,
        "a line of 10 MB": b"x" * 10_000_000 + b"\r\n" + GOOD,
        "CR-only lines": b"".join(b'"C%d",1,12/22/26,1,1,1\r' % n for n in range(50_000)) + GOOD,
    }


def limited():
    resource.setrlimit(resource.RLIMIT_AS, (ADDRESS_SPACE, ADDRESS_SPACE))


class BadHistoryTest(unittest.TestCase):
    def run_program(self, scratch, *arguments):
        program = PROGRAM or BINARY
        return subprocess.run([program, *arguments], cwd=scratch.path,
                              stdin=subprocess.DEVNULL, capture_output=True, timeout=120,
                              preexec_fn=limited if PROGRAM else None)

    def test_the_export_skips_the_bad_lines_and_says_how_many(self):
        for name, history in bad_histories().items():
            with self.subTest(name):
                scratch = Scratch()
                self.addCleanup(scratch.close)
                scratch.write("CHISTORY.TXT", history)
                result = self.run_program(scratch, "--export=csv")
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertIn(b'"IBM",95.875', result.stdout)
                if name == "CR-only lines":
                    self.assertEqual(len(result.stdout.splitlines()), 50_002)
                else:
                    self.assertRegex(result.stderr.decode(),
                                     r"^tkrx: \d+ lines? of CHISTORY.TXT skipped\n$")

    def test_new_appends_beside_the_bad_lines(self):
        report = crlf("header", quote_a("IBM", "4513200", "96.250", "94.125", "95.875",
                                        "+0.250", "12/22"),
                      quote_a("NEW", "100", "2.000", "1.000", "1.500", "+0.250", "12/22"))
        for name, history in bad_histories().items():
            with self.subTest(name):
                scratch = Scratch()
                self.addCleanup(scratch.close)
                scratch.write("CHISTORY.TXT", history)
                scratch.write("QUOTES.TXT", report)
                scratch.settings("INPUT FILE=QUOTES.TXT", "HISTORY=NEW")
                result = self.run_program(scratch)
                # A history of more than a few MB is said while its index is built.
                said = b"tkrx: indexing CHISTORY.TXT ...\n" if len(history) > INDEX_NOTICE else b""
                self.assertEqual((result.returncode, result.stderr), (0, said))
                after = scratch.read("CHISTORY.TXT")
                self.assertTrue(after.startswith(history))
                # The quote the history holds is found; only the new one is added.
                self.assertEqual(after.count(b'"NEW",1.5,'), 1)
                self.assertEqual(after.count(b'"IBM",95.875,12/22/'), 1)


if __name__ == "__main__":
    unittest.main()
