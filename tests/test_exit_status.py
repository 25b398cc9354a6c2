"""End-to-end: what a run without a terminal tells a script, by its exit status and its
standard error, for every way it can end."""

import signal
import subprocess
import time
import unittest

from tkrx_run import BINARY, CRLF, Scratch, crlf, quote_a, today_text

XYZ_A = quote_a("XYZ", "123400", "51.250", "49.875", "50.125", "+0.250", "16:10")
INPUT_HINT = "tkrx: Check for valid CompuServe saved stock file or settings in TKRX.INI file"
ALL_OUTPUTS = ("INPUT FILE=QUOTES.TXT", "OUTPUT FILE1=PRICES.PRN", "OUTPUT FILE2=QUOTES.CSV",
               "OUTPUT FILE3=METASTK.TXT", "HISTORY=YES")
WRITTEN = "tkrx: 2 quotes written to PRICES.PRN, QUOTES.CSV, METASTK.TXT and CHISTORY.TXT"

# name: (settings lines, quote file or None, options, status, standard error lines)
CASES = {
    "success": (ALL_OUTPUTS, ("header", XYZ_A, XYZ_A), (), 0, []),
    "success, verbose": (ALL_OUTPUTS, ("header", XYZ_A, XYZ_A), ("-v",), 0, [WRITTEN]),
    "success, quiet": (ALL_OUTPUTS, ("header", XYZ_A, XYZ_A), ("--quiet",), 0, []),
    "no quotes": (ALL_OUTPUTS, ("header",), (), 1, ["tkrx: No stocks found"]),
    "no quotes, verbose": (ALL_OUTPUTS, ("header",), ("--verbose",), 1,
                           ["tkrx: No stocks found"]),
    "no quotes, quiet": (ALL_OUTPUTS, ("header",), ("-q",), 1, []),
    "settings missing": (None, ("header", XYZ_A), (), 2,
                         ["tkrx: ERROR 2 FILE NOT FOUND", INPUT_HINT,
                          "tkrx: no TKRX.INI in {scratch}: its line INPUT FILE= names the quote "
                          "file"]),
    "input missing": (ALL_OUTPUTS, None, (), 2,
                      ["tkrx: ERROR 2 FILE NOT FOUND QUOTES.TXT", INPUT_HINT]),
    "input missing, quiet": (ALL_OUTPUTS, None, ("-q",), 2, []),
    "invalid input name": (("INPUT FILE=QUOTES?.TXT", "OUTPUT FILE1=PRICES.PRN"),
                           ("header", XYZ_A), (), 2,
                           ["tkrx: ERROR 13 INVALID DATA QUOTES?.TXT", INPUT_HINT]),
    "input name with a blank": (("INPUT FILE= QUOTES.TXT",), ("header", XYZ_A), (), 2,
                                ["tkrx: ERROR 13 INVALID DATA  QUOTES.TXT", INPUT_HINT]),
    "output directory missing": (
        ("INPUT FILE=QUOTES.TXT", "OUTPUT FILE3=NODIR\\METASTK.TXT"), ("header", XYZ_A), (), 2,
        ["tkrx: ERROR 3 PATH NOT FOUND NODIR\\METASTK.TXT",
         "tkrx: Check for valid directory name in the line OUTPUT FILE3= in TKRX.INI file"]),
    "output directory missing, long name": (
        ("INPUT FILE=QUOTES.TXT", "OUTPUT FILE1=NODIR/" + "P" * 50 + ".PRN"), ("header", XYZ_A),
        ("-v",), 2,
        ["tkrx: ERROR 3 PATH NOT FOUND NODIR/" + "P" * 50 + ".PRN",
         "tkrx: Check for valid directory name in the line OUTPUT FILE1= in TKRX.INI file"]),
}


class ExitStatusTest(unittest.TestCase):
    def setUp(self):
        self.scratch = Scratch()
        self.addCleanup(self.scratch.close)

    def test_every_end(self):
        for name, (settings, quotes, options, status, errors) in CASES.items():
            with self.subTest(name):
                self.scratch.close()
                self.scratch = Scratch()
                if settings is not None:
                    self.scratch.settings(*settings)
                if quotes is not None:
                    self.scratch.write("QUOTES.TXT", crlf(*quotes))
                result = self.scratch.run(*options)
                self.assertEqual(result.returncode, status, result.stderr)
                here = str(self.scratch.path.resolve())
                self.assertEqual(result.stderr.decode("latin-1").splitlines(),
                                 [line.replace("{scratch}", here) for line in errors])
                self.assertEqual(result.stdout, b"")

    def test_a_full_disk_is_an_error(self):
        self.scratch.settings("INPUT FILE=QUOTES.TXT", "OUTPUT FILE1=\\DEV\\FULL",
                              "OUTPUT FILE2=QUOTES.CSV")
        self.scratch.write("QUOTES.TXT", crlf("header", XYZ_A, XYZ_A))
        result = self.scratch.run()
        self.assertEqual(result.returncode, 2, result.stderr)
        lines = result.stderr.decode("latin-1").splitlines()
        self.assertTrue(lines and all(line.startswith("tkrx: ") for line in lines), lines)

    def test_slash_paths_for_the_input_an_output_and_the_run_directory(self):
        self.scratch.write("Data/Quotes.txt", crlf("header", XYZ_A))
        (self.scratch.path / "out").mkdir()
        (self.scratch.path / "work" / "Run").mkdir(parents=True)
        self.scratch.write("work/Run/TKRX.INI", crlf(
            f"INPUT FILE={self.scratch.path}/data/quotes.txt", "OUTPUT FILE2=../../out/u.csv",
            "OUTPUT FILE3=sub\\m.txt", "HISTORY=YES"))
        (self.scratch.path / "work" / "Run" / "sub").mkdir()
        result = self.scratch.run("-v", "-C", "work/Run")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr.decode(), "tkrx: 1 quote written to ../../OUT/U.CSV, "
                         "SUB\\M.TXT and CHISTORY.TXT\n")
        line = f'"XYZ",50.125,{today_text()},51.25,49.875,123400'
        self.assertEqual(self.scratch.read("out/U.CSV"), crlf(line))
        self.assertEqual(self.scratch.read("work/Run/CHISTORY.TXT"), crlf(line))
        self.assertTrue(self.scratch.read("work/Run/sub/M.TXT").startswith(b"XYZ,D,"))


def quotes_text(count):
    return f"{count} quote" if count == 1 else f"{count} quotes"


class SignalTest(unittest.TestCase):
    """A signal in the middle of a long conversion: every quote converted is in every output,
    whole, and the run says how many there are."""

    QUOTES = 300000

    def interrupted(self, signal_number):
        scratch = Scratch()
        self.addCleanup(scratch.close)
        scratch.settings("INPUT FILE=QUOTES.TXT", "OUTPUT FILE1=PRICES.PRN",
                         "OUTPUT FILE2=QUOTES.CSV")
        scratch.write("QUOTES.TXT", crlf("header", *[XYZ_A] * self.QUOTES))
        program = subprocess.Popen([BINARY], cwd=scratch.path, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.addCleanup(program.kill)
        deadline = time.monotonic() + 30
        while not (scratch.exists("PRICES.PRN") and scratch.read("PRICES.PRN")):
            self.assertLess(time.monotonic(), deadline, "the conversion never began")
            time.sleep(0.01)
        program.send_signal(signal_number)
        _, stderr = program.communicate(timeout=60)
        prices, spreadsheet = scratch.read("PRICES.PRN"), scratch.read("QUOTES.CSV")
        self.assertLess(prices.count(CRLF), self.QUOTES, "the run stopped early")
        self.assertEqual(prices.count(CRLF), spreadsheet.count(CRLF), "outputs in step")
        self.assertTrue(prices.endswith(CRLF) and spreadsheet.endswith(CRLF))
        return program.returncode, stderr.decode(), prices.count(CRLF)

    def test_ctrl_c(self):
        status, stderr, quotes = self.interrupted(signal.SIGINT)
        self.assertEqual(status, 130, stderr)
        self.assertEqual(stderr, f"tkrx: stopped by Ctrl-C after {quotes_text(quotes)}\n")

    def test_sigterm_and_sighup(self):
        for signal_number, status, name in ((signal.SIGTERM, 143, "SIGTERM"),
                                            (signal.SIGHUP, 129, "SIGHUP")):
            with self.subTest(name):
                returned, stderr, quotes = self.interrupted(signal_number)
                self.assertEqual(returned, status, stderr)
                self.assertEqual(stderr,
                                 f"tkrx: stopped by {name} after {quotes_text(quotes)}\n")


if __name__ == "__main__":
    unittest.main()
