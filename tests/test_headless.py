"""End-to-end runs of the built program without a terminal, comparing the files it leaves."""

import datetime
import shutil
import unittest

from tkrx_run import (CLOCK_SHIFT, CRLF, EXAMPLES, Scratch, crlf, dated, quote_a, quote_b,
                      today_text)

INPUT_HINT = "tkrx: Check for valid CompuServe saved stock file or settings in TKRX.INI file"
NO_STOCKS = "tkrx: No stocks found"

HEADING = " Ticker   Volume     High       Low      Last     Change    Update"
XYZ_A = quote_a("XYZ", "123400", "51.250", "49.875", "50.125", "+0.250", "16:10")
XYZ_B = quote_b("XYZ", "123400", "51.250", "49.875", "50.125", "+0.250", "3/14")

ALL_OUTPUTS = ("INPUT FILE=QUOTES.TXT", "OUTPUT FILE1=PRICES.PRN", "OUTPUT FILE2=QUOTES.CSV",
               "OUTPUT FILE3=METASTK.TXT", "HISTORY=YES")


class HeadlessTest(unittest.TestCase):
    def setUp(self):
        self.scratch = Scratch()
        self.addCleanup(self.scratch.close)

    def run_program(self, status=0, now=None):
        result = self.scratch.run(now=now)
        self.assertEqual(result.returncode, status, result.stderr)
        return result.stderr.decode("latin-1").splitlines()

    def assertFile(self, name, *lines):
        self.assertEqual(self.scratch.read(name), crlf(*lines), name)


class ExampleTest(HeadlessTest):
    def convert_example(self, now=None):
        for name in ("TKRX.INI", "QUOTES.TXT"):
            shutil.copy(EXAMPLES / name, self.scratch.path / name)
        self.assertEqual(self.run_program(now=now), [])

    def assertExampleOutputs(self, today):
        t = today_text(today)
        ge, at_t = dated("12/22", today), dated("12/21", today)
        self.assertFile("PRICES.PRN", '"IBM",95.875', '"AAPL",37.75', '"KO",44.625', '"BRKA",1600',
                        f'"GE",100.25,{ge}', '"MSFT",87.125', f'"T",35.875,{at_t}',
                        '"DIS",0.625')
        spreadsheet = (f'"IBM",95.875,{t},96.25,94.125,4513200',
                       f'"AAPL",37.75,{t},38.5,37.25,2087600',
                       f'"KO",44.625,{t},44.875,44,1194300', f'"BRKA",1600,{t},1605,1590,1200',
                       f'"GE",100.25,{ge},101.125,99.5,2305100',
                       f'"MSFT",87.125,{t},88.75,86.5,3120400',
                       f'"T",35.875,{at_t},36.25,35.625,2764000',
                       f'"DIS",0.625,{t},0.875,0.5,845200')
        self.assertFile("QUOTES.CSV", *spreadsheet)
        self.assertFile("CHISTORY.TXT", *spreadsheet)
        self.assertFile("METASTK.TXT", f"IBM,D,{t},96.25,94.125,95.875,4513200",
                        f"AAPL,D,{t},38.5,37.25,37.75,2087600", f"KO,D,{t},44.875,44,44.625,1194300",
                        f"BRKA,D,{t},1605,1590,1600,1200",
                        f"GE,D,{ge},101.125,99.5,100.25,2305100",
                        f"MSFT,D,{t},88.75,86.5,87.125,3120400",
                        f"T,D,{at_t},36.25,35.625,35.875,2764000",
                        f"DIS,D,{t},0.875,0.5,0.625,845200")

    def test_example_converts_into_all_four_files(self):
        self.convert_example()
        self.assertExampleOutputs(datetime.date.today())

    @unittest.skipUnless(CLOCK_SHIFT, "TKRX_CLOCK_SHIFT names no clock-shift library")
    def test_example_around_new_year(self):
        # The moment the clock is set to, and the dates of IBM (a time) and GE (12/22).
        for now, ibm, ge in (("2026-12-31 23:59", "12/31/26", "12/22/26"),
                             ("2027-01-01 10:00", "01/01/27", "12/22/26"),
                             ("2027-01-04 10:00", "01/04/27", "12/22/26"),
                             ("2027-12-21 09:00", "12/21/27", "12/22/26")):
            with self.subTest(now=now):
                self.setUp()
                self.convert_example(now)
                csv = self.scratch.read("QUOTES.CSV").decode().splitlines()
                self.assertEqual(csv[0].split(",")[2], ibm)
                self.assertEqual(csv[4].split(",")[2], ge)
                self.assertExampleOutputs(datetime.datetime.strptime(now, "%Y-%m-%d %H:%M").date())


class FlowTest(HeadlessTest):
    def test_worked_example_in_both_layouts(self):
        self.scratch.settings(*ALL_OUTPUTS, "PERIOD=w")
        self.scratch.write("QUOTES.TXT", crlf("header", HEADING, XYZ_A, XYZ_B))
        self.assertEqual(self.run_program(), [])
        t = today_text()
        self.assertFile("PRICES.PRN", '"XYZ",50.125', f'"XYZ",50.125,{dated("03/14")}')
        self.assertFile("QUOTES.CSV", f'"XYZ",50.125,{t},51.25,49.875,123400',
                        f'"XYZ",50.125,{dated("03/14")},51.25,49.875,123400')
        self.assertFile("METASTK.TXT", f"XYZ,W,{t},51.25,49.875,50.125,123400",
                        f"XYZ,W,{dated('03/14')},51.25,49.875,50.125,123400")

    def test_missing_quote_file_stops_before_outputs_are_emptied(self):
        self.scratch.settings(*ALL_OUTPUTS)
        self.scratch.write("PRICES.PRN", crlf("kept"))
        self.assertEqual(self.run_program(2),
                         ["tkrx: ERROR 2 FILE NOT FOUND QUOTES.TXT", INPUT_HINT])
        self.assertFile("PRICES.PRN", "kept")
        self.assertFalse(self.scratch.exists("QUOTES.CSV"))

    def test_missing_or_empty_settings_file_gives_the_input_stop(self):
        for settings in (None, b"", b"\x1a", b"junk\r\n"):
            with self.subTest(settings=settings):
                (self.scratch.path / "TKRX.INI").unlink(missing_ok=True)
                if settings is not None:
                    self.scratch.write("TKRX.INI", settings)
                here = self.scratch.path.resolve()
                # A third line names what is missing and where it was looked for.
                note = (f"tkrx: no TKRX.INI in {here}: its line INPUT FILE= names the quote file"
                        if settings is None else
                        f"tkrx: no quote file named in {here}/TKRX.INI: a line INPUT FILE=NAME "
                        "names it")
                # A line that is no setting is said as it is read.
                junk = ["tkrx: TKRX.INI line 1: 'junk' is no setting"] if settings == b"junk\r\n" else []
                self.assertEqual(self.run_program(2),
                                 junk + ["tkrx: ERROR 2 FILE NOT FOUND", INPUT_HINT, note])

    def test_output_two_in_a_missing_directory(self):
        self.scratch.settings("INPUT FILE=QUOTES.TXT", "OUTPUT FILE1=PRICES.PRN",
                              "OUTPUT FILE2=NODIR\\QUOTES.CSV", "OUTPUT FILE3=METASTK.TXT",
                              "HISTORY=YES")
        self.scratch.write("QUOTES.TXT", crlf("header", XYZ_A, XYZ_A))
        self.assertEqual(self.run_program(2), [
            "tkrx: ERROR 3 PATH NOT FOUND NODIR\\QUOTES.CSV",
            "tkrx: Check for valid directory name in the line OUTPUT FILE2= in TKRX.INI file"])
        self.assertEqual(self.scratch.read("PRICES.PRN"), b"")
        self.assertFalse(self.scratch.exists("METASTK.TXT"))
        self.assertFalse(self.scratch.exists("CHISTORY.TXT"))

    def test_output_three_in_a_missing_directory_after_the_history_opened(self):
        self.scratch.settings("INPUT FILE=QUOTES.TXT", "OUTPUT FILE3=c:\\nodir\\prices.prn",
                              "HISTORY=YES")
        self.scratch.write("QUOTES.TXT", crlf("header", XYZ_A))
        self.assertEqual(self.run_program(2), [
            "tkrx: ERROR 3 PATH NOT FOUND C:\\NODIR\\PRICES.PRN",
            "tkrx: Check for valid directory name in the line OUTPUT FILE3= in TKRX.INI file"])
        self.assertEqual(self.scratch.read("CHISTORY.TXT"), b"")

    def test_inputs_without_a_quote(self):
        cases = {
            "one valid line, dropped": crlf(XYZ_A),
            "empty file": b"",
            "only headings": crlf("header", HEADING, "", " N/A"),
            "blank in column 2": crlf("header", " " + XYZ_A[1:].replace("XYZ", "   ")),
            "quote after a Ctrl-Z": crlf("header") + b"\x1a" + crlf(XYZ_A),
        }
        for name, content in cases.items():
            with self.subTest(name):
                self.scratch.settings(*ALL_OUTPUTS)
                self.scratch.write("QUOTES.TXT", content)
                self.scratch.write("PRICES.PRN", crlf("old run"))
                self.assertEqual(self.run_program(1), [NO_STOCKS])
                self.assertEqual(self.scratch.read("PRICES.PRN"), b"", "emptied")
                self.assertFalse(self.scratch.exists("QUOTES.CSV"), "not created")
                self.assertFalse(self.scratch.exists("CHISTORY.TXT"))

    def test_line_matching_both_layouts_is_processed_twice(self):
        line = list(XYZ_A.ljust(67))
        for column in (22, 32, 42):
            line[column - 1] = "."
        self.scratch.settings("INPUT FILE=QUOTES.TXT", "OUTPUT FILE1=PRICES.PRN")
        self.scratch.write("QUOTES.TXT", crlf("header", "".join(line)))
        self.run_program()
        self.assertEqual(self.scratch.read("PRICES.PRN").count(CRLF), 2)

    def test_history_grows_across_runs_and_after_a_ctrl_z(self):
        self.scratch.settings("INPUT FILE=QUOTES.TXT", "HISTORY=yes")
        self.scratch.write("QUOTES.TXT", crlf("header", XYZ_A))
        self.scratch.write("CHISTORY.TXT", crlf("earlier") + b"\x1a")
        line = f'"XYZ",50.125,{today_text()},51.25,49.875,123400'.encode() + CRLF
        self.run_program()
        self.run_program()
        self.assertEqual(self.scratch.read("CHISTORY.TXT"), crlf("earlier") + b"\x1a" + line * 2)

    def test_history_off_leaves_the_file_untouched(self):
        for value in ("HISTORY=NO", "HISTORY=Y", "HISTORY= YES", "REMOVE SPACES=YES"):
            with self.subTest(value):
                self.scratch.settings("INPUT FILE=QUOTES.TXT", value)
                self.scratch.write("QUOTES.TXT", crlf("header", XYZ_A))
                self.scratch.write("CHISTORY.TXT", b"as it was")
                self.run_program()
                self.assertEqual(self.scratch.read("CHISTORY.TXT"), b"as it was")


class BadInputTest(HeadlessTest):
    def test_binary_junk_and_huge_lines_do_not_break_the_run(self):
        junk = bytes(b for b in range(256) if b != 0x1A) * 64  # Ctrl-Z would end the file
        self.scratch.settings(*ALL_OUTPUTS)
        self.scratch.write("QUOTES.TXT", crlf("header") + junk + b"\n" + b"9" * 100_000 + CRLF
                           + crlf(XYZ_A) + b"\xe9" * 200_000)
        self.run_program()
        self.assertEqual(self.scratch.read("PRICES.PRN"), crlf('"XYZ",50.125'))

    def test_high_bytes_pass_through_into_the_ticker(self):
        self.scratch.settings("INPUT FILE=QUOTES.TXT", "OUTPUT FILE1=PRICES.PRN")
        self.scratch.write("QUOTES.TXT", crlf("header", XYZ_A.replace("XYZ", "\xc9\x80\xff")))
        self.run_program()
        self.assertEqual(self.scratch.read("PRICES.PRN"), b'"\xc9\x80\xff",50.125' + CRLF)


if __name__ == "__main__":
    unittest.main()
