"""Every line a client reads: output 4, the export and the spreadsheet file of odd but real
quotes, each file read whole by ledger, hledger, bean-check and LibreOffice where they are
installed, and every price, date and volume read back as the report has it."""

import datetime
import decimal
import os
import re
import shutil
import subprocess
import unittest

from tkrx_run import CLOCK_SHIFT, Scratch, crlf, quote_a

TOOL_TIMEOUT = 300
HEADING = " Ticker   Volume     High       Low      Last     Change    Update"

TICKERS = ("T", "3M", "USD", "EUR", "TRUE", "BRK A", "BF.A", "AT&T", 'A"B', "A;B", "A\\", "ibm",
           "IBM", "h", "%")
# Times, dates, a day of no year, blanks where a date is expected, junk, and no update at all.
UPDATES = ("16:10", " 2/29", " 2/28", " 3/01", "12/31", " 2/31", "  /  ", "1a/b2", "")
# 2/29 on 1 March of a year without it and of one with it, 12/31 on 1 January.
DAYS = ("2029-03-01", "2028-03-01", "2027-01-01")


def quote_day(update, today):
    """The day a quote of this update column is dated on, or None for no day of the calendar:
    today for a time, else the latest such month and day that is not after today."""
    column = update.rjust(5)
    if column[2] != "/":
        return today
    text = ("0" + column[1:] if column[0] == " " else column).rstrip()
    month, _, day = text.partition("/")
    if not (month.isdigit() and day.isdigit() and len(month) <= 2 and 1 <= len(day) <= 2):
        return None
    for year in range(today.year, today.year - 9, -1):
        try:
            date = datetime.date(year, int(month), int(day))
        except ValueError:
            continue
        if date <= today:
            return date
    return None


class Report:
    """A report with one quote of each ticker and update column, each of its own last price and
    volume, and what each client must read back from it on a day."""

    def __init__(self):
        self.quotes = []
        lines = [HEADING, ""]
        for ticker in TICKERS:
            for update in UPDATES:
                n = len(self.quotes)
                last = decimal.Decimal(f"{10 + n}.125")
                volume = 1000 + n
                self.quotes.append((ticker, update, last, volume))
                lines.append(quote_a(ticker, str(volume), f"{last + 1:.3f}", f"{last - 1:.3f}",
                                     f"{last:.3f}", "+0.250", update))
        self.bytes = crlf(*lines)

    def prices(self, today, per_day=False):
        """(date, ticker, last) of each quote dated on a day of the calendar; with per_day the
        last of each ticker's day only, as ledger and beancount keep one price a day."""
        prices = {}
        for n, (ticker, update, last, _) in enumerate(self.quotes):
            day = quote_day(update, today)
            if day is not None:
                prices[(day, ticker) if per_day else n] = (day, ticker, last)
        return sorted(prices.values())

    def undated(self, today):
        return sum(1 for _, update, _, _ in self.quotes if quote_day(update, today) is None)


def ticker_of(name, currency):
    """The ticker a commodity of output 4 names: as it stands, in quotes, or mapped."""
    name = name.strip('"')
    if name.startswith("TICKER.") and re.fullmatch(r"([0-9A-F]{2})+", name[7:]):
        ticker = bytes.fromhex(name[7:]).decode("latin-1")
        # The ticker that is the currency has a blank after its bytes.
        if ticker.endswith(" "):
            assert ticker[:-1] == currency, name
            return ticker[:-1]
        return ticker
    assert name != currency, name
    return name


def price_lines(text, pattern, currency):
    """(date, ticker, price) of each price a client listed, in the currency."""
    prices = []
    for line in text.splitlines():
        if not line.strip():
            continue
        match = re.fullmatch(pattern, line.strip())
        assert match, line
        date = datetime.date(*map(int, re.split(r"[-/]", match["date"])))
        assert match["currency"] == currency, line
        prices.append((date, ticker_of(match["name"], currency), decimal.Decimal(match["price"])))
    return sorted(prices)


HLEDGER_PRICE = r'P (?P<date>\S+) (?P<name>"[^"]*"|\S+) (?P<price>[\d.]+) (?P<currency>\S+)'
LEDGER_PRICE = (r'P (?P<date>\S+) \S+ (?P<name>"[^"]*"|\S+) (?P<currency>[A-Z]+)'
                r'(?P<price>[\d.]+)')
BEANCOUNT_PRICE = r'(?P<date>\S+) price (?P<name>\S+) +(?P<price>[\d.]+) (?P<currency>\S+)'


def tool(name):
    return shutil.which(name)


def run_tool(*command, **options):
    return subprocess.run(command, capture_output=True, timeout=TOOL_TIMEOUT, **options)


@unittest.skipUnless(CLOCK_SHIFT, "TKRX_CLOCK_SHIFT names no clock-shift library")
class ClientsTest(unittest.TestCase):
    """Each day converts the report into the files of output 4 in both forms, the export and
    the spreadsheet file with the decimal comma."""

    @classmethod
    def setUpClass(cls):
        cls.report = Report()
        cls.days = {}
        for day in DAYS:
            cls.days[day] = cls.convert_on(day)

    @classmethod
    def tearDownClass(cls):
        for scratch in cls.days.values():
            scratch.close()

    @classmethod
    def convert_on(cls, day):
        scratch = Scratch()
        scratch.write("QUOTES.TXT", cls.report.bytes)
        today = datetime.date.fromisoformat(day)
        # The export takes the currency of the last settings: the ledger run's.
        runs = (("P.BEAN", ("PRICE FORMAT=BEANCOUNT", "CURRENCY=EUR")),
                ("P.LDG", ("HISTORY=YES", "DATE FORMAT=YYYY-MM-DD", "DECIMAL MARK=,",
                           "OUTPUT FILE2=Q.CSV")))
        for name, settings in runs:
            scratch.settings("INPUT FILE=QUOTES.TXT", f"OUTPUT FILE4={name}", *settings)
            result = scratch.run(now=f"{day} 10:00")
            undated = cls.report.undated(today)
            assert result.returncode == 0, result.stderr
            assert result.stderr.decode() == (f"tkrx: {undated} quotes left out of {name}: their "
                                               "update column holds no date\n"), result.stderr
        export = scratch.run("--export=LEDGER", now=f"{day} 10:00")
        assert export.returncode == 0, export.stderr
        scratch.write("EXPORT.LDG", export.stdout)
        return scratch

    def each_day(self):
        """Each day's date and scratch directory."""
        return [(datetime.date.fromisoformat(day), scratch) for day, scratch in self.days.items()]

    def test_no_line_breaks_the_file(self):
        # Every line a price directive with an ISO date: a line of any other form makes the
        # clients refuse the file.
        directive = {"P.LDG": r'P \d{4}-\d\d-\d\d ("[^";\\]+"|[A-Za-z]+) [\d.]+ USD',
                     "P.BEAN": r"\d{4}-\d\d-\d\d price [A-Z][A-Z0-9'._-]{0,22}[A-Z0-9] [\d.]+ EUR"}
        for today, scratch in self.each_day():
            with self.subTest(day=today):
                for name, pattern in directive.items():
                    lines = scratch.read(name).decode("latin-1").split("\r\n")[:-1]
                    self.assertEqual(len(lines), len(self.report.prices(today)), name)
                    for line in lines:
                        self.assertRegex(line, f"^{pattern}$")

    @unittest.skipUnless(tool("hledger"), "hledger is not installed")
    def test_hledger_reads_every_price(self):
        for today, scratch in self.each_day():
            with self.subTest(day=today):
                for name in ("P.LDG", "EXPORT.LDG"):
                    result = run_tool("hledger", "-f", str(scratch.path / name), "prices")
                    self.assertEqual(result.returncode, 0, result.stderr)
                    self.assertEqual(price_lines(result.stdout.decode(), HLEDGER_PRICE, "USD"),
                                     self.report.prices(today), name)

    @unittest.skipUnless(tool("ledger"), "ledger is not installed")
    def test_ledger_reads_every_price(self):
        for today, scratch in self.each_day():
            with self.subTest(day=today):
                for name in ("P.LDG", "EXPORT.LDG"):
                    path = scratch.path / name
                    # ledger 3.3 lists the prices of the commodities a transaction posts only: each
                    # is posted once.
                    names = re.findall(r'^P \S+ ("[^"]*"|\S+) ', path.read_text("latin-1"), re.M)
                    scratch.write("HELD.LDG", "".join(f"2000-01-01 held\n    (Held)  1 {n}\n"
                                                      for n in dict.fromkeys(names)))
                    result = run_tool("ledger", "--now", str(today + datetime.timedelta(days=1)),
                                      "-f", str(path), "-f", str(scratch.path / "HELD.LDG"),
                                      "pricedb")
                    self.assertEqual(result.returncode, 0, result.stderr)
                    self.assertEqual(result.stderr, b"")
                    self.assertEqual(price_lines(result.stdout.decode(), LEDGER_PRICE, "USD"),
                                     self.report.prices(today, per_day=True), name)

    @unittest.skipUnless(tool("bean-check") and tool("bean-report"),
                         "bean-check is not installed")
    def test_beancount_reads_every_price(self):
        for today, scratch in self.each_day():
            with self.subTest(day=today):
                path = str(scratch.path / "P.BEAN")
                check = run_tool("bean-check", path)
                self.assertEqual(check.returncode, 0, check.stdout + check.stderr)
                report = run_tool("bean-report", path, "pricedb")
                self.assertEqual(report.returncode, 0, report.stderr)
                self.assertEqual(price_lines(report.stdout.decode(), BEANCOUNT_PRICE, "EUR"),
                                 self.report.prices(today, per_day=True))

    @unittest.skipUnless(tool("libreoffice"), "LibreOffice is not installed")
    def test_libreoffice_reads_every_row(self):
        if not locale_installed("de_DE.UTF-8"):
            self.skipTest("no de_DE.UTF-8 locale for the decimal comma")
        for today, scratch in self.each_day():
            with self.subTest(day=today):
                # The filter by its name takes a file of any name.
                shutil.copy(scratch.path / "Q.CSV", scratch.path / "q.txt")
                profile = scratch.path / "profile"
                result = run_tool("libreoffice", "--headless",
                                  f"-env:UserInstallation=file://{profile}",
                                  "--infilter=Text - txt - csv (StarCalc):59,34,76,1",
                                  "--convert-to", "fods", "--outdir", str(scratch.path / "out"),
                                  str(scratch.path / "q.txt"),
                                  env=dict(os.environ, LC_ALL="de_DE.UTF-8", LANG="de_DE.UTF-8",
                                           HOME=str(scratch.path)))
                self.assertEqual(result.returncode, 0, result.stderr)
                rows = sheet_rows((scratch.path / "out" / "q.fods").read_text())
                self.assertEqual(len(rows), len(self.report.quotes))
                for row, (ticker, update, last, volume) in zip(rows, self.report.quotes):
                    day = quote_day(update, today)
                    self.assertEqual(row[1], ("float", str(last)), ticker)
                    self.assertEqual(row[2][0], "date" if day else "string", (ticker, update))
                    if day:
                        self.assertEqual(row[2][1], day.isoformat(), (ticker, update))
                    self.assertEqual(row[3], ("float", str(last + 1)), ticker)
                    self.assertEqual(row[4], ("float", str(last - 1)), ticker)
                    self.assertEqual(row[5], ("float", str(volume)), ticker)


def sheet_rows(content):
    """Each row of a flat OpenDocument sheet as (value type, value) of its cells."""
    rows = []
    for row in re.findall(r"<table:table-row.*?</table:table-row>", content, re.S):
        cells = [(kind, value or date)
                 for kind, value, date in re.findall(
                     r'office:value-type="(\w+)"(?: office:value="([^"]*)")?'
                     r'(?: office:date-value="([^"]*)")?', row)]
        if cells:
            rows.append(cells)
    return rows


def locale_installed(name):
    """Whether the C library has the locale, as `locale -a` spells it (de_DE.utf8)."""
    listed = subprocess.run(["locale", "-a"], capture_output=True, text=True, timeout=60).stdout
    wanted = name.lower().replace("utf-8", "utf8")
    return wanted in (line.lower() for line in listed.split())


if __name__ == "__main__":
    unittest.main()
