"""End-to-end checks of what happens before the main flow: the command line."""

import subprocess
import unittest

from tkrx_run import BINARY, Scratch, crlf, quote_a

TOO_MANY = b"tkrx: Too many arguments on the command line!\n"
XYZ_A = quote_a("XYZ", "123400", "51.250", "49.875", "50.125", "+0.250", "16:10")
INPUT_HINT = b"tkrx: Check for valid CompuServe saved stock file or settings in TKRX.INI file\n"


class CommandLineTest(unittest.TestCase):
    def setUp(self):
        self.scratch = Scratch()
        self.addCleanup(self.scratch.close)
        self.scratch.settings("INPUT FILE=QUOTES.TXT")
        self.scratch.write("QUOTES.TXT", b"header\r\n")

    def test_nineteen_words_are_accepted_and_ignored(self):
        result = self.scratch.run("a,b", *"cdefghijklmnopqr", "\"s t\"", "-q", "-v")
        self.assertEqual(result.returncode, 1, "no quotes: the run went ahead")
        self.assertEqual(result.stdout, b"")
        # -v says once that the words were ignored.
        self.assertEqual(result.stderr.decode().splitlines(), [
            "tkrx: ignored on the command line: 'a,b' " + " ".join(f"'{w}'" for w in "cdefghijklmnopqr")
            + " '\"s t\"'; the quote file is the one INPUT FILE= in TKRX.INI names, or -i FILE",
            "tkrx: No stocks found"])

    def test_a_twentieth_word_stops_before_anything_runs(self):
        before = self.scratch.files()
        result = self.scratch.run("a,b", *"cdefghijklmnopqr", "s t")
        self.assertEqual(result.returncode, 2)
        self.assertEqual(result.stdout, b"")
        self.assertEqual(result.stderr, TOO_MANY)
        self.assertEqual(self.scratch.files(), before, "the run never began")



class OptionsTest(unittest.TestCase):
    """Options that end before the run touch no file: outputs, history and HALT.DMP stay."""

    def setUp(self):
        self.scratch = Scratch()
        self.addCleanup(self.scratch.close)
        self.scratch.settings("INPUT FILE=QUOTES.TXT", "OUTPUT FILE1=PRICES.PRN",
                              "OUTPUT FILE2=QUOTES.CSV", "HISTORY=YES")
        self.scratch.write("QUOTES.TXT", crlf("header", XYZ_A))
        self.scratch.write("PRICES.PRN", crlf("kept"))
        self.before = self.scratch.files()

    def test_help_and_version_write_to_standard_output_only(self):
        cases = {
            "--help": b"Usage: tkrx [OPTION]...\n",
            "-h": b"Usage: tkrx [OPTION]...\n",
            "--version": b"tkrx 3.0\n",
            "-V": b"tkrx 3.0\n",
        }
        for option, start in cases.items():
            with self.subTest(option):
                result = self.scratch.run("-v", option, "word")
                self.assertEqual(result.returncode, 0)
                self.assertTrue(result.stdout.startswith(start), result.stdout)
                self.assertEqual(result.stderr, b"")
                self.assertEqual(self.scratch.files(), self.before)

    def test_bad_usage_is_one_line_naming_the_option(self):
        cases = {
            ("--frobnicate",): "unknown option '--frobnicate'",
            ("-x",): "unknown option '-x'",
            ("-q", "-C"): "option '-C' needs a directory",
            ("--directory",): "option '--directory' needs a directory",
            ("--help=all",): "option '--help' takes no value",
        }
        for arguments, problem in cases.items():
            with self.subTest(arguments):
                result = self.scratch.run(*arguments)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, b"")
                self.assertEqual(result.stderr.decode(),
                                 f"tkrx: {problem}; try 'tkrx --help'\n")
                self.assertEqual(self.scratch.files(), self.before)

    def test_directory_option_runs_there(self):
        self.scratch.write("elsewhere/TKRX.INI", crlf("INPUT FILE=Q.TXT", "OUTPUT FILE1=P.PRN"))
        self.scratch.write("elsewhere/Q.TXT", crlf("header", XYZ_A))
        for arguments in (("-C", "elsewhere"), ("--directory=elsewhere",), ("-Celsewhere",)):
            with self.subTest(arguments):
                result = self.scratch.run(*arguments, "-v")
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(result.stderr, b"tkrx: 1 quote written to P.PRN\n")
                self.assertEqual(self.scratch.read("elsewhere/P.PRN"), crlf('"XYZ",50.125'))
                self.assertEqual({k: v for k, v in self.scratch.files().items()
                                  if not k.startswith("elsewhere/")}, self.before)

    def test_a_directory_that_cannot_be_entered_stops_before_anything_runs(self):
        self.scratch.write("a-file", b"")
        cases = {
            "missing": b"tkrx: cannot enter directory 'missing': No such file or directory\n",
            "a-file": b"tkrx: cannot enter directory 'a-file': Not a directory\n",
        }
        for directory, message in cases.items():
            with self.subTest(directory):
                before = self.scratch.files()
                result = self.scratch.run("-q", "-C", directory)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stderr, message)
                self.assertEqual(self.scratch.files(), before)

    def test_help_and_version_that_cannot_be_written_are_an_error(self):
        # A full disk, then a closed standard output.
        for option in ("--help", "--version"):
            for redirection, reason in ((">/dev/full", "No space left on device"),
                                        (">&-", "Bad file descriptor")):
                with self.subTest(option=option, redirection=redirection):
                    result = subprocess.run(["sh", "-c", f'"$0" {option} {redirection}', BINARY],
                                            cwd=self.scratch.path, capture_output=True,
                                            timeout=60)
                    self.assertEqual(result.returncode, 2)
                    self.assertEqual(result.stderr.decode(), f"tkrx: write error: {reason}\n")
                    self.assertEqual(self.scratch.files(), self.before)


class InputOptionTest(unittest.TestCase):
    """-i names the quote file of one run; the outputs still come from TKRX.INI."""

    def setUp(self):
        self.scratch = Scratch()
        self.addCleanup(self.scratch.close)
        self.scratch.settings("INPUT FILE=QUOTES.TXT", "OUTPUT FILE1=PRICES.PRN")
        self.scratch.write("QUOTES.TXT", crlf("header", XYZ_A))
        self.scratch.write("Sub/MyQuotes.txt", crlf("header", XYZ_A, XYZ_A))

    def test_the_named_file_is_read_instead(self):
        for arguments in (("-i", "sub/myquotes.txt"), ("--input=SUB/MYQUOTES.TXT",),
                          ("-isub/myquotes.txt",)):
            with self.subTest(arguments):
                result = self.scratch.run("-v", *arguments)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(result.stderr, b"tkrx: 2 quotes written to PRICES.PRN\n")
                self.assertEqual(self.scratch.read("PRICES.PRN"), crlf(*['"XYZ",50.125'] * 2))

    def test_a_relative_name_is_taken_from_the_directory_of_c(self):
        result = self.scratch.run("-v", "-C", "Sub", "-i", "myquotes.txt")
        self.assertEqual(result.returncode, 2)
        self.assertEqual(result.stderr.splitlines()[0], b"tkrx: ERROR 2 FILE NOT FOUND TKRX.INI")
        self.scratch.write("Sub/TKRX.INI", crlf("OUTPUT FILE3=M.TXT"))
        result = self.scratch.run("-v", "-C", "Sub", "-i", "myquotes.txt")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr, b"tkrx: 2 quotes written to M.TXT\n")

    def test_errors_are_those_of_the_setting(self):
        self.scratch.write("PRICES.PRN", crlf("kept"))
        cases = {
            "nothere.txt": b"tkrx: ERROR 2 FILE NOT FOUND NOTHERE.TXT\n",
            "nodir/q.txt": b"tkrx: ERROR 3 PATH NOT FOUND NODIR/Q.TXT\n",
            "q?.txt": b"tkrx: ERROR 13 INVALID DATA Q?.TXT\n",
        }
        for name, message in cases.items():
            with self.subTest(name):
                result = self.scratch.run("-i", name)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stderr, message + INPUT_HINT)
                self.assertEqual(self.scratch.read("PRICES.PRN"), crlf("kept"))

    def test_bad_names_are_bad_usage(self):
        before = self.scratch.files()
        cases = {
            ("-i",): "option '-i' needs a file name",
            ("--input=",): "option '--input' needs a file name",
            ("-i", "Q" * 61): "the file name of '-i' is longer than 60 characters",
        }
        for arguments, problem in cases.items():
            with self.subTest(arguments):
                result = self.scratch.run(*arguments)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stderr.decode(), f"tkrx: {problem}; try 'tkrx --help'\n")
                self.assertEqual(self.scratch.files(), before)

    def test_ignored_words_are_named_with_verbose_only(self):
        note = b"tkrx: ignored on the command line: 'my quotes.txt' 'x'; "
        cases = {
            (): b"",
            ("-v",): note + b"the quote file is the one INPUT FILE= in TKRX.INI names, or -i FILE\n"
                     b"tkrx: 1 quote written to PRICES.PRN\n",
            ("-v", "-i", "sub/myquotes.txt"):
                note + b"the quote file is sub/myquotes.txt, as -i names it\n"
                b"tkrx: 2 quotes written to PRICES.PRN\n",
            ("-q", "-v", "-q"): b"",
        }
        for options, stderr in cases.items():
            with self.subTest(options):
                result = self.scratch.run(*options, "my quotes.txt", "x")
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(result.stderr, stderr)


if __name__ == "__main__":
    unittest.main()
