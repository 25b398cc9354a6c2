"""TICKER MAP= in TKRX.INI: the commodities output 4 and the ledger and beancount exports give
the tickers it maps, read by ledger, hledger and bean-check where they are installed, and the
stop at a map they could not read before any file is emptied."""

import datetime
import re
import shutil
import subprocess
import unittest

from tkrx_run import Scratch, crlf, quote_a

TOOL_TIMEOUT = 300
HEADING = " Ticker   Volume     High       Low      Last     Change    Update"
TICKERS = ("BRK A", "3M", "T", "IBM", "USD", "BF.A")
MAP = crlf("; the names my ledger knows", "# and beancount", "BRK A=BRK.A", " 3m = MMM ", "T=ATT",
           "", "USD=USFUND")
# Each ticker's commodity in the price lines, with the map and without it.
MAPPED = {
    "LEDGER": {"BRK A": '"BRK.A"', "3M": "MMM", "T": "ATT", "IBM": "IBM", "USD": "USFUND",
               "BF.A": '"BF.A"'},
    "BEANCOUNT": {"BRK A": "BRK.A", "3M": "MMM", "T": "ATT", "IBM": "IBM", "USD": "USFUND",
                  "BF.A": "BF.A"},
}
# The map is named as a DOS name, relative to TKRX.INI's directory, in another letter case.
MAP_KEY = "TICKER MAP=maps\\Tickers.map"
MAP_FILE = "maps/tickers.map"
OLD = b"an earlier run's line\r\n"
FILES = ("PRICES.PRN", "PRICES.LDG", "CHISTORY.TXT")


def report():
    lines = [HEADING, ""]
    for n, ticker in enumerate(TICKERS):
        last = f"{10 + n}.125"
        lines.append(quote_a(ticker, str(1000 + n), f"{11 + n}.000", f"{9 + n}.500", last,
                             "+0.250", "16:01"))
    return crlf(*lines)


def last_of(ticker):
    return f"{10 + TICKERS.index(ticker)}.125"


def price_line(form, day, ticker):
    name = MAPPED[form][ticker]
    if form == "LEDGER":
        return f"P {day} {name} {last_of(ticker)} USD"
    return f"{day} price {name} {last_of(ticker)} USD"


def tool(name):
    return shutil.which(name)


def run_tool(*command):
    return subprocess.run(command, capture_output=True, timeout=TOOL_TIMEOUT)


class TickerMapTest(unittest.TestCase):
    def setUp(self):
        self.scratch = Scratch()
        self.addCleanup(self.scratch.close)
        self.scratch.write("QUOTES.TXT", report())
        self.scratch.write(MAP_FILE, MAP)

    def convert(self, form, *more):
        self.scratch.settings("INPUT FILE=QUOTES.TXT", "OUTPUT FILE1=PRICES.PRN",
                              "OUTPUT FILE4=PRICES.LDG", f"PRICE FORMAT={form}", "HISTORY=YES",
                              MAP_KEY, *more)
        return self.scratch.run()

    def expected_lines(self, form):
        day = datetime.date.today().isoformat()
        return [price_line(form, day, ticker) for ticker in TICKERS]

    def test_output_4_and_the_export_name_the_mapped_tickers(self):
        for form in ("LEDGER", "BEANCOUNT"):
            with self.subTest(form):
                result = self.convert(form)
                self.assertEqual((result.returncode, result.stderr), (0, b""))
                self.assertEqual(self.scratch.read("PRICES.LDG"), crlf(*self.expected_lines(form)))
                export = self.scratch.run(f"--export={form}")
                self.assertEqual((export.returncode, export.stderr), (0, b""))
                # The history holds the quotes of both runs: the export writes each line once.
                self.assertEqual(export.stdout.decode().splitlines(), self.expected_lines(form))

    def test_the_other_outputs_and_the_csv_export_stay_as_they_are(self):
        self.convert("LEDGER")
        mapped = {name: self.scratch.read(name) for name in ("PRICES.PRN", "CHISTORY.TXT")}
        csv = self.scratch.run("--export=csv").stdout
        (self.scratch.path / "CHISTORY.TXT").unlink()
        self.scratch.settings("INPUT FILE=QUOTES.TXT", "OUTPUT FILE1=PRICES.PRN",
                              "OUTPUT FILE4=PRICES.LDG", "HISTORY=YES")
        self.assertEqual(self.scratch.run().returncode, 0)
        self.assertEqual({name: self.scratch.read(name) for name in mapped}, mapped)
        self.assertEqual(self.scratch.run("--export=csv").stdout, csv)

    @unittest.skipUnless(tool("hledger"), "hledger is not installed")
    def test_hledger_reads_the_mapped_names(self):
        self.convert("LEDGER")
        export = self.scratch.run("--export=ledger")
        self.scratch.write("EXPORT.LDG", export.stdout)
        for name in ("PRICES.LDG", "EXPORT.LDG"):
            result = run_tool("hledger", "-f", str(self.scratch.path / name), "prices")
            self.assertEqual(result.returncode, 0, result.stderr)
            listed = re.findall(r'^P \S+ ("[^"]*"|\S+) ', result.stdout.decode(), re.M)
            self.assertEqual(listed, list(MAPPED["LEDGER"].values()), name)

    @unittest.skipUnless(tool("ledger"), "ledger is not installed")
    def test_ledger_reads_the_mapped_names(self):
        self.convert("LEDGER")
        export = self.scratch.run("--export=ledger")
        self.scratch.write("EXPORT.LDG", export.stdout)
        # ledger lists the prices of the commodities a transaction posts only.
        self.scratch.write("HELD.LDG", "".join(f"2000-01-01 held\n    (Held)  1 {name}\n"
                                               for name in MAPPED["LEDGER"].values()))
        tomorrow = datetime.date.today() + datetime.timedelta(days=1)
        for name in ("PRICES.LDG", "EXPORT.LDG"):
            result = run_tool("ledger", "--now", str(tomorrow), "-f", str(self.scratch.path / name),
                              "-f", str(self.scratch.path / "HELD.LDG"), "pricedb")
            self.assertEqual((result.returncode, result.stderr), (0, b""), name)
            listed = re.findall(r'^P \S+ \S+ ("[^"]*"|\S+) ', result.stdout.decode(), re.M)
            self.assertEqual(sorted(listed), sorted(MAPPED["LEDGER"].values()), name)

    @unittest.skipUnless(tool("bean-check") and tool("bean-report"),
                         "bean-check is not installed")
    def test_beancount_reads_the_mapped_names(self):
        self.convert("BEANCOUNT")
        export = self.scratch.run("--export=beancount")
        self.scratch.write("EXPORT.BEAN", export.stdout)
        for name in ("PRICES.LDG", "EXPORT.BEAN"):
            path = str(self.scratch.path / name)
            check = run_tool("bean-check", path)
            self.assertEqual(check.returncode, 0, check.stdout + check.stderr)
            listed = run_tool("bean-report", path, "pricedb")
            self.assertEqual(listed.returncode, 0, listed.stderr)
            names = re.findall(r"^\S+ price (\S+) ", listed.stdout.decode(), re.M)
            self.assertEqual(sorted(names), sorted(MAPPED["BEANCOUNT"].values()), name)

    def test_a_map_that_cannot_be_taken_stops_before_any_file_is_emptied(self):
        ticker_hint = "Check for a ticker of 1 to 7 characters before the = in the map"
        cases = (
            ("LEDGER", None, "ERROR 2 FILE NOT FOUND MAPS\\TICKERS.MAP",
             "Check for valid file name in the line TICKER MAP= in TKRX.INI file"),
            ("LEDGER", crlf("IBM=BIG BLUE", "BRK A BRK.A"),
             "ERROR 13 INVALID DATA MAPS\\TICKERS.MAP line 2: BRK A BRK.A",
             "Check for TICKER=COMMODITY in each line of the TICKER MAP= file"),
            ("LEDGER", crlf("; none", " = BRK.A"),
             "ERROR 13 INVALID DATA MAPS\\TICKERS.MAP line 2:  = BRK.A", ticker_hint),
            ("LEDGER", crlf("IBM= "), "ERROR 13 INVALID DATA MAPS\\TICKERS.MAP line 1: IBM=",
             "Check for a commodity of 1 to 24 characters after the = in the map"),
            ("LEDGER", crlf("BRK A=BRK;A"),
             "ERROR 13 INVALID DATA MAPS\\TICKERS.MAP line 1: BRK A=BRK;A",
             "Check for a commodity without \" \\ ; control bytes, nor s m h %, in the map"),
            ("BEANCOUNT", crlf("BRK A=brk.a"),
             "ERROR 13 INVALID DATA MAPS\\TICKERS.MAP line 1: BRK A=brk.a",
             "Check for a commodity of 2 to 24 of A-Z 0-9 ' . _ - in the TICKER MAP= file"),
            ("BEANCOUNT", crlf("FUND=USD"),
             "ERROR 13 INVALID DATA MAPS\\TICKERS.MAP line 1: FUND=USD",
             "Check for a commodity other than CURRENCY= in the TICKER MAP= file"),
            ("LEDGER", crlf("T=ATT", "t=T"), "ERROR 13 INVALID DATA MAPS\\TICKERS.MAP line 2: t=T",
             "Check for each ticker once in the TICKER MAP= file"),
        )
        for form, contents, message, hint in cases:
            with self.subTest(message):
                (self.scratch.path / MAP_FILE).unlink(missing_ok=True)
                if contents is not None:
                    self.scratch.write(MAP_FILE, contents)
                for name in FILES:
                    self.scratch.write(name, OLD)
                result = self.convert(form)
                said = [f"tkrx: {message}", f"tkrx: {hint}"]
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stderr.decode().splitlines(), said)
                for name in FILES:
                    self.assertEqual(self.scratch.read(name), OLD, name)
                export = self.scratch.run(f"--export={form}")
                self.assertEqual((export.returncode, export.stdout), (2, b""))
                self.assertEqual(export.stderr.decode().splitlines(), said)

    def test_without_output_4_a_run_reads_no_map(self):
        (self.scratch.path / MAP_FILE).unlink()
        self.scratch.settings("INPUT FILE=QUOTES.TXT", "OUTPUT FILE1=PRICES.PRN", MAP_KEY)
        result = self.scratch.run()
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        self.scratch.write("CHISTORY.TXT", crlf('"IBM",95.875,03/15/94,96.25,94.125,4513200'))
        for form in ("csv", "json"):
            self.assertEqual(self.scratch.run(f"--export={form}").returncode, 0, form)

    def test_check_names_the_map_and_its_tickers(self):
        self.scratch.settings("INPUT FILE=QUOTES.TXT", "OUTPUT FILE4=PRICES.LDG", MAP_KEY)
        result = self.scratch.run("--check")
        here = self.scratch.path.resolve()
        lines = result.stdout.decode().splitlines()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn(f"ticker map: MAPS\\TICKERS.MAP at {here}/{MAP_FILE}, 4 tickers mapped",
                      lines)
        self.scratch.write(MAP_FILE, MAP + crlf("BRK A=BRK.B"))
        result = self.scratch.run("--check")
        self.assertEqual(result.returncode, 2)
        self.assertEqual(result.stderr.decode().splitlines(),
                         ["tkrx: ERROR 13 INVALID DATA MAPS\\TICKERS.MAP line 8: BRK A=BRK.B",
                          "tkrx: Check for each ticker once in the TICKER MAP= file"])

    def test_a_map_of_thousands_of_tickers(self):
        names = [f"T{n:04d}" for n in range(5000)]
        self.scratch.write(MAP_FILE, crlf(*(f"{name}=FUND.{name}" for name in names)))
        lines = [HEADING, ""] + [quote_a(name, "100", "2.000", "1.000", "1.500", "+0.250",
                                         "16:01") for name in names[::50]]
        self.scratch.write("QUOTES.TXT", crlf(*lines))
        result = self.convert("BEANCOUNT")
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        written = re.findall(r"price (\S+) ", self.scratch.read("PRICES.LDG").decode())
        self.assertEqual(written, [f"FUND.{name}" for name in names[::50]])


if __name__ == "__main__":
    unittest.main()
