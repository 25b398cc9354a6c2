"""End-to-end runs with the opt-in keys of TKRX.INI: date forms, the decimal comma and the
price lines of output 4, checked with the tools that read them where they are installed."""

import os
import pathlib
import re
import shutil
import subprocess
import unittest
import zipfile

from tkrx_run import BINARY, CLOCK_SHIFT, EXAMPLES, Scratch, crlf, quote_a, quote_b
from tmux_screen import TmuxScreen

BUILD = pathlib.Path(os.environ.get("TKRX_BUILD", pathlib.Path(__file__).parents[1] / "build"))
NOW = "2027-01-04 10:00"
TOOL_TIMEOUT = 300

HEADING = " Ticker   Volume     High       Low      Last     Change    Update"
BASE = ("INPUT FILE=QUOTES.TXT", "OUTPUT FILE1=PRICES.PRN", "OUTPUT FILE2=QUOTES.CSV",
        "OUTPUT FILE3=METASTK.TXT", "REMOVE SPACES=YES", "HISTORY=YES")

# The example converted on 4 January 2027: the files as they always were, byte for byte.
EXAMPLE_FILES = {
    "PRICES.PRN": crlf('"IBM",95.875', '"AAPL",37.75', '"KO",44.625', '"BRKA",1600',
                       '"GE",100.25,12/22/26', '"MSFT",87.125', '"T",35.875,12/21/26',
                       '"DIS",0.625'),
    "QUOTES.CSV": crlf('"IBM",95.875,01/04/27,96.25,94.125,4513200',
                       '"AAPL",37.75,01/04/27,38.5,37.25,2087600',
                       '"KO",44.625,01/04/27,44.875,44,1194300',
                       '"BRKA",1600,01/04/27,1605,1590,1200',
                       '"GE",100.25,12/22/26,101.125,99.5,2305100',
                       '"MSFT",87.125,01/04/27,88.75,86.5,3120400',
                       '"T",35.875,12/21/26,36.25,35.625,2764000',
                       '"DIS",0.625,01/04/27,0.875,0.5,845200'),
    "METASTK.TXT": crlf("IBM,D,01/04/27,96.25,94.125,95.875,4513200",
                        "AAPL,D,01/04/27,38.5,37.25,37.75,2087600",
                        "KO,D,01/04/27,44.875,44,44.625,1194300",
                        "BRKA,D,01/04/27,1605,1590,1600,1200",
                        "GE,D,12/22/26,101.125,99.5,100.25,2305100",
                        "MSFT,D,01/04/27,88.75,86.5,87.125,3120400",
                        "T,D,12/21/26,36.25,35.625,35.875,2764000",
                        "DIS,D,01/04/27,0.875,0.5,0.625,845200"),
}
EXAMPLE_FILES["CHISTORY.TXT"] = EXAMPLE_FILES["QUOTES.CSV"]

# Tickers beancount cannot take as they stand, and some it can.
ODD_TICKERS = ("T", "F", "TRUE", "FALSE", "NULL", "BRK A", "3M", "A-", "X", "TI", "BRK.A", "ibm")


def quotes_of(tickers):
    """A report with one timed quote per ticker in layout A and a dated one in layout B."""
    lines = [HEADING, ""]
    for n, ticker in enumerate(tickers):
        lines.append(quote_a(ticker, str(1000 + n), "51.250", "49.875", f"{50 + n}.125", "+0.250",
                             "16:10"))
        lines.append(quote_b(ticker, str(2000 + n), "52.250", "48.875", f"{60 + n}.500", "-0.250",
                             "12/22"))
    return crlf(*lines)


def tool(name):
    return shutil.which(name)


@unittest.skipUnless(CLOCK_SHIFT, "TKRX_CLOCK_SHIFT names no clock-shift library")
class OptInFormsTest(unittest.TestCase):
    def setUp(self):
        self.scratch = Scratch()
        self.addCleanup(self.scratch.close)

    def convert(self, *settings, quotes=None, status=0, arguments=()):
        if quotes is None:
            shutil.copy(EXAMPLES / "QUOTES.TXT", self.scratch.path / "QUOTES.TXT")
        else:
            self.scratch.write("QUOTES.TXT", quotes)
        self.scratch.settings(*settings)
        result = self.scratch.run(*arguments, now=NOW)
        self.assertEqual(result.returncode, status, result.stderr)
        return result.stderr.decode("latin-1").splitlines()

    def lines(self, name):
        return self.scratch.read(name).decode("latin-1").split("\r\n")[:-1]

    def test_old_settings_give_the_same_bytes(self):
        # The example's own TKRX.INI, and the same with every new key at its default value
        # (which older TKRX.INI files never hold): the same files.
        for extra in ((), ("DATE FORMAT=MM/DD/YY", "DECIMAL MARK=.", "OUTPUT FILE4=NONE",
                           "PRICE FORMAT=LEDGER", "CURRENCY=USD"),
                      ("DATE FORMAT=", "DECIMAL MARK=", "OUTPUT FILE4=", "PRICE FORMAT=")):
            with self.subTest(extra=extra):
                self.scratch.close()
                self.scratch = Scratch()
                shutil.copy(EXAMPLES / "TKRX.INI", self.scratch.path / "TKRX.INI")
                with open(self.scratch.path / "TKRX.INI", "ab") as settings:
                    settings.write(crlf(*extra))
                shutil.copy(EXAMPLES / "QUOTES.TXT", self.scratch.path / "QUOTES.TXT")
                result = self.scratch.run("-v", now=NOW)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(result.stderr, b"tkrx: 8 quotes written to PRICES.PRN, "
                                 b"QUOTES.CSV, METASTK.TXT and CHISTORY.TXT\n")
                files = self.scratch.files()
                files.pop("TKRX.INI")
                files.pop("QUOTES.TXT")
                # The history's journal, at rest after the run, is no output.
                self.assertEqual(files.pop("CHISTORY.JNL").strip(b"0 \r\n"), b"")
                self.assertEqual(files, EXAMPLE_FILES)

    def test_date_forms(self):
        for value, today, ge in (("YYYY-MM-DD", "2027-01-04", "2026-12-22"),
                                 ("yyyy-mm-dd", "2027-01-04", "2026-12-22"),
                                 ("MM/DD/YYYY", "01/04/2027", "12/22/2026"),
                                 ("MM/DD/YY", "01/04/27", "12/22/26")):
            with self.subTest(value=value):
                if self.scratch.exists("CHISTORY.TXT"):
                    os.remove(self.scratch.path / "CHISTORY.TXT")
                self.convert(*BASE, f"DATE FORMAT={value}")
                self.assertIn(f'"GE",100.25,{ge}', self.lines("PRICES.PRN"))
                self.assertEqual(self.lines("PRICES.PRN")[0], '"IBM",95.875')
                self.assertEqual(self.lines("QUOTES.CSV")[0],
                                 f'"IBM",95.875,{today},96.25,94.125,4513200')
                self.assertEqual(self.lines("METASTK.TXT")[4],
                                 f"GE,D,{ge},101.125,99.5,100.25,2305100")
                # The history keeps its one form: earlier runs wrote it so.
                self.assertEqual(self.scratch.read("CHISTORY.TXT"), EXAMPLE_FILES["QUOTES.CSV"])

    def test_decimal_comma(self):
        self.convert(*BASE, "DECIMAL MARK=,", "DATE FORMAT=YYYY-MM-DD")
        self.assertEqual(self.lines("QUOTES.CSV")[:2], ['"IBM";95,875;2027-01-04;96,25;94,125;4513200',
                                                        '"AAPL";37,75;2027-01-04;38,5;37,25;2087600'])
        self.assertEqual(self.lines("PRICES.PRN")[0], '"IBM",95.875')
        self.assertEqual(self.lines("METASTK.TXT")[0], "IBM,D,2027-01-04,96.25,94.125,95.875,4513200")
        self.assertEqual(self.scratch.read("CHISTORY.TXT"), EXAMPLE_FILES["QUOTES.CSV"])

    def test_a_bad_value_stops_before_any_file_is_emptied(self):
        dates = "Check for MM/DD/YY, YYYY-MM-DD or MM/DD/YYYY after DATE FORMAT= in TKRX.INI"
        cases = (("DATE FORMAT=DD.MM.YY", dates),
                 ("DATE FORMAT=YYYY-MM-DD2", dates),
                 ("DECIMAL MARK=;", "Check for . or , in the line DECIMAL MARK= in TKRX.INI file"),
                 ("PRICE FORMAT=GNUCASH",
                  "Check for LEDGER or BEANCOUNT in the line PRICE FORMAT= in TKRX.INI file"),
                 ("CURRENCY=US DOLLAR",
                  "Check for 1 to 7 characters in the line CURRENCY= in TKRX.INI file"))
        for line, hint in cases:
            with self.subTest(line=line):
                for name in ("PRICES.PRN", "QUOTES.CSV", "METASTK.TXT", "PRICES.LDG",
                             "CHISTORY.TXT"):
                    self.scratch.write(name, b"kept\r\n")
                stderr = self.convert(*BASE, "OUTPUT FILE4=PRICES.LDG", line, status=2)
                self.assertEqual(stderr, [f"tkrx: ERROR 13 INVALID DATA {line.upper()}",
                                          f"tkrx: {hint}"])
                # The hint line of the window holds 76 characters.
                self.assertLessEqual(len(hint), 76)
                for name in ("PRICES.PRN", "QUOTES.CSV", "METASTK.TXT", "PRICES.LDG",
                             "CHISTORY.TXT"):
                    self.assertEqual(self.scratch.read(name), b"kept\r\n", name)

    def test_price_lines(self):
        stderr = self.convert(*BASE, "OUTPUT FILE4=prices.ldg", arguments=("-v",))
        self.assertEqual(stderr, ["tkrx: 8 quotes written to PRICES.PRN, QUOTES.CSV, METASTK.TXT,"
                                  " PRICES.LDG and CHISTORY.TXT"])
        self.assertEqual(self.lines("PRICES.LDG"), [
            "P 2027-01-04 IBM 95.875 USD", "P 2027-01-04 AAPL 37.75 USD",
            "P 2027-01-04 KO 44.625 USD", "P 2027-01-04 BRKA 1600 USD",
            "P 2026-12-22 GE 100.25 USD", "P 2027-01-04 MSFT 87.125 USD",
            "P 2026-12-21 T 35.875 USD", "P 2027-01-04 DIS 0.625 USD"])
        # The other files stay as they always were.
        for name in ("PRICES.PRN", "QUOTES.CSV", "METASTK.TXT", "CHISTORY.TXT"):
            self.assertEqual(self.scratch.read(name), EXAMPLE_FILES[name], name)
        self.convert("INPUT FILE=QUOTES.TXT", "OUTPUT FILE4=P.BEAN", "PRICE FORMAT=beancount",
                     "CURRENCY=eur")
        self.assertEqual(self.lines("P.BEAN")[3:7], [
            "2027-01-04 price TICKER.42524B2041 1600 EUR", "2026-12-22 price GE 100.25 EUR",
            "2027-01-04 price MSFT 87.125 EUR", "2026-12-21 price TICKER.54 35.875 EUR"])

    def test_a_blank_currency_is_the_default(self):
        # A value that starts with a blank (a TAB is read as blanks) falls back to USD, however
        # long it is.
        for value in ("        EUR", "\tEUR", "  EUROPEAN", " "):
            with self.subTest(value=value):
                self.convert("INPUT FILE=QUOTES.TXT", "OUTPUT FILE4=P.LDG", f"CURRENCY={value}")
                self.assertEqual(self.lines("P.LDG")[0], "P 2027-01-04 IBM 95.875 USD")

    def test_quotes_of_no_date_are_left_out_of_output4_and_counted(self):
        quotes = crlf(HEADING, "", quote_a("IBM", "100", "2.000", "1.000", "1.500", "+0.1", " 2/31"),
                      quote_a("KO", "100", "2.000", "1.000", "1.250", "+0.1", "16:10"))
        stderr = self.convert("INPUT FILE=QUOTES.TXT", "OUTPUT FILE2=Q.CSV", "OUTPUT FILE4=P.LDG",
                              "DATE FORMAT=YYYY-MM-DD", quotes=quotes)
        self.assertEqual(stderr, ["tkrx: 1 quote left out of P.LDG: its update column holds no "
                                  "date"])
        self.assertEqual(self.lines("P.LDG"), ["P 2027-01-04 KO 1.25 USD"])
        # The other outputs keep the text as it stands: nothing of it is lost.
        self.assertEqual(self.lines("Q.CSV"), ['"IBM",1.5,02/31/26,2,1,100',
                                               '"KO",1.25,2027-01-04,2,1,100'])
        self.assertEqual(self.convert("INPUT FILE=QUOTES.TXT", "OUTPUT FILE4=P.LDG", quotes=quotes,
                                      arguments=("-q",)), [])

    def test_output4_takes_the_outputs_stops(self):
        stderr = self.convert("INPUT FILE=QUOTES.TXT", "OUTPUT FILE4=NOWHERE/P.LDG", status=2)
        self.assertEqual(stderr, ["tkrx: ERROR 3 PATH NOT FOUND NOWHERE/P.LDG",
                                  "tkrx: Check for valid directory name in the line OUTPUT FILE4="
                                  " in TKRX.INI file"])
        stderr = self.convert("INPUT FILE=QUOTES.TXT", "OUTPUT FILE1=P.TXT",
                              "OUTPUT FILE4=p.txt", status=2)
        self.assertEqual(stderr[0], "tkrx: ERROR 51 FILE ALREADY OPEN P.TXT")
        # Emptied at the start like the others, even when no quote is found.
        self.scratch.write("P.LDG", b"old\r\n")
        self.convert("INPUT FILE=QUOTES.TXT", "OUTPUT FILE4=P.LDG", quotes=crlf(HEADING),
                     status=1)
        self.assertEqual(self.scratch.read("P.LDG"), b"")

    def test_output4_on_a_full_disk(self):
        stderr = self.convert(*BASE, "OUTPUT FILE4=\\DEV\\FULL", status=2)
        self.assertEqual(stderr, ["tkrx: Error on disk C: during write: Disk full (\\DEV\\FULL)"])
        for name in ("PRICES.PRN", "QUOTES.CSV", "METASTK.TXT", "CHISTORY.TXT"):
            self.assertEqual(self.scratch.read(name), EXAMPLE_FILES[name], name)

    def ledger_file(self, tickers):
        self.convert("INPUT FILE=QUOTES.TXT", "OUTPUT FILE4=P.LDG", quotes=quotes_of(tickers))
        return self.scratch.path / "P.LDG"

    @unittest.skipUnless(tool("hledger"), "hledger is not installed")
    def test_hledger_lists_every_price(self):
        path = self.ledger_file(ODD_TICKERS)
        result = subprocess.run(["hledger", "-f", str(path), "prices"], capture_output=True,
                                timeout=TOOL_TIMEOUT)
        self.assertEqual(result.returncode, 0, result.stderr)
        listed = result.stdout.decode().splitlines()
        self.assertEqual(len(listed), 2 * len(ODD_TICKERS))
        self.assertIn('P 2027-01-04 "BRK A" 55.125 USD', listed)
        self.assertIn('P 2026-12-22 "3M" 66.5 USD', listed)

    @unittest.skipUnless(tool("ledger"), "ledger is not installed")
    def test_ledger_reads_the_file(self):
        path = self.ledger_file(ODD_TICKERS)
        result = subprocess.run(["ledger", "-f", str(path), "pricedb"], capture_output=True,
                                timeout=TOOL_TIMEOUT)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr, b"")

    @unittest.skipUnless(tool("bean-check"), "bean-check is not installed")
    def test_bean_check_accepts_every_ticker(self):
        tickers = ODD_TICKERS + tuple(chr(c) for c in range(ord("A"), ord("Z") + 1))
        generator = BUILD / "tkrx_quote_report"
        self.scratch.settings("INPUT FILE=QUOTES.TXT", "OUTPUT FILE4=P.BEAN",
                              "PRICE FORMAT=BEANCOUNT")
        for quotes in [quotes_of(tickers)] + ([subprocess.run(
                [str(generator), "3000"], capture_output=True, check=True,
                timeout=TOOL_TIMEOUT).stdout] if generator.exists() else []):
            with self.subTest(lines=len(quotes)):
                self.scratch.write("QUOTES.TXT", quotes)
                result = self.scratch.run(now=NOW)
                self.assertEqual(result.returncode, 0, result.stderr)
                check = subprocess.run(["bean-check", str(self.scratch.path / "P.BEAN")],
                                       capture_output=True, timeout=TOOL_TIMEOUT)
                self.assertEqual(check.returncode, 0, check.stdout + check.stderr)

    def spreadsheet_cells(self, converter, locale, separator=None):
        """The value types LibreOffice gives the cells of QUOTES.CSV, row by row."""
        profile = self.scratch.path / "profile"
        command = [converter, "--headless", f"-env:UserInstallation=file://{profile}"]
        if separator:
            # The filter by its full name, which takes a file of any name.
            command.append(f"--infilter=Text - txt - csv (StarCalc):{ord(separator)},34,76,1")
        command += ["--convert-to", "fods", "--outdir", str(self.scratch.path / "out"),
                    str(self.scratch.path / "QUOTES.CSV")]
        env = dict(os.environ, LC_ALL=locale, LANG=locale, HOME=str(self.scratch.path))
        subprocess.run(command, capture_output=True, timeout=TOOL_TIMEOUT, env=env, check=True)
        content = (self.scratch.path / "out" / "QUOTES.fods").read_text()
        rows = re.findall(r"<table:table-row.*?</table:table-row>", content, re.S)
        return [re.findall(r'office:value-type="(\w+)"', row) for row in rows
                if "office:value-type" in row]

    @unittest.skipUnless(tool("libreoffice"), "LibreOffice is not installed")
    def test_libreoffice_reads_dates_and_numbers(self):
        numbers_and_date = ["string", "float", "date", "float", "float", "float"]
        self.convert(*BASE, "DATE FORMAT=YYYY-MM-DD")
        self.assertEqual(self.spreadsheet_cells("libreoffice", "en_US.UTF-8"),
                         [numbers_and_date] * 8)
        if not locale_installed("de_DE.UTF-8"):
            self.skipTest("no de_DE.UTF-8 locale for the decimal comma")
        self.convert(*BASE, "DATE FORMAT=YYYY-MM-DD", "DECIMAL MARK=,")
        self.assertEqual(self.spreadsheet_cells("libreoffice", "de_DE.UTF-8", ";"),
                         [numbers_and_date] * 8)

    @unittest.skipUnless(tool("ssconvert"), "Gnumeric's ssconvert is not installed")
    def test_gnumeric_reads_iso_dates_as_dates(self):
        self.convert(*BASE, "DATE FORMAT=YYYY-MM-DD")
        subprocess.run(["ssconvert", str(self.scratch.path / "QUOTES.CSV"),
                        str(self.scratch.path / "Q.xlsx")], capture_output=True, check=True,
                       timeout=TOOL_TIMEOUT, env=dict(os.environ, HOME=str(self.scratch.path)))
        with zipfile.ZipFile(self.scratch.path / "Q.xlsx") as book:
            sheet = book.read("xl/worksheets/sheet1.xml").decode()
        # 4 January 2027 is day 46391 of the spreadsheets' calendar, 22 December 2026 46378.
        dates = re.findall(r'<c r="C\d+"[^>]*>\s*<v>(\d+)</v>', sheet)
        self.assertEqual(dates, ["46391"] * 4 + ["46378", "46391", "46377", "46391"])


def locale_installed(name):
    """Whether the C library has the locale, as `locale -a` spells it (de_DE.utf8)."""
    listed = subprocess.run(["locale", "-a"], capture_output=True, text=True, timeout=60).stdout
    wanted = name.lower().replace("utf-8", "utf8")
    return wanted in (line.lower() for line in listed.split())


WINDOW_ROWS = 13


@unittest.skipUnless(shutil.which("tmux"), "tmux is not installed")
class MainWindowTest(unittest.TestCase):
    """The new keys show nothing new: the main window is the one of the old keys."""

    def window_after_run(self, *extra, quotes=None):
        scratch = Scratch()
        self.addCleanup(scratch.close)
        shutil.copy(EXAMPLES / "QUOTES.TXT", scratch.path / "QUOTES.TXT")
        if quotes:
            with open(scratch.path / "QUOTES.TXT", "ab") as report:
                report.write(quotes)
        scratch.settings(*BASE, *extra)
        screen = TmuxScreen()
        self.addCleanup(screen.close)
        screen.run_shell(f"cd {scratch.path} && clear && {BINARY}; echo done-$?")
        return screen.wait_for(lambda lines: any(line.startswith("done-") for line in lines),
                               timeout=120)

    def test_the_same_window(self):
        plain = self.window_after_run()
        self.assertIn("done-255", "\n".join(plain))
        # The window's 13 rows; the line below it names output 4 as well.
        self.assertEqual(self.window_after_run("DATE FORMAT=YYYY-MM-DD", "DECIMAL MARK=,",
                                               "OUTPUT FILE4=PRICES.LDG",
                                               "PRICE FORMAT=BEANCOUNT",
                                               "CURRENCY=EUR")[:WINDOW_ROWS], plain[:WINDOW_ROWS])

    def test_the_quotes_left_out_are_said_below_the_window(self):
        screen = self.window_after_run(
            "OUTPUT FILE4=PRICES.LDG",
            quotes=crlf(quote_a("IBM", "100", "2.000", "1.000", "1.500", "+0.1", " 2/31")))
        self.assertIn("tkrx: 1 quote left out of PRICES.LDG: its update column holds no date",
                      screen)


if __name__ == "__main__":
    unittest.main()
