"""End-to-end runs of the export's choices: --from, --to and --ticker for every format and the
chart, and --export=json and jsonl read back by Python's json and by jq."""

import csv
import io
import json
import shutil
import subprocess
import unittest

from tkrx_run import CLOCK_SHIFT, Scratch, crlf

NOW = "2026-12-23 10:00"

# Three years and two centuries, repeats, fragments, a ticker with quotes and a blank in it (the
# history keeps a ticker's bytes as they are), prices with a zero too many, before or after.
HISTORY = crlf('"OLD",1.5,12/31/99,2,1,100',
               '"NEW",2,01/01/00,2,2,0',
               '"IBM",95.875,12/22/25,96.25,94.125,4513200',
               '"A""B C",0.5,12/22/25,00.75,0.25,7',
               '"IBM",95.875,12/22/25,96.25,94.125,4513200',
               'Quotes are delayed at least 15 minutes.',
               '"IBM",95.8',
               '',
               '"IBM",96.10,12/21/26,96.5,94.125,4513200',
               '"T",35.875,12/21/26,36.25,35.625,2764000',
               '"IBM",96,12/22/26,96.5,94.125,4513200')
SKIPPED = b"tkrx: 3 lines of CHISTORY.TXT skipped\n"
FIELDS = ["date", "ticker", "last", "high", "low", "volume"]


@unittest.skipUnless(CLOCK_SHIFT, "TKRX_CLOCK_SHIFT names no clock-shift library")
class ExportChoicesTest(unittest.TestCase):
    def setUp(self):
        self.scratch = Scratch()
        self.addCleanup(self.scratch.close)
        self.scratch.write("CHISTORY.TXT", HISTORY)

    def export(self, *arguments, status=0):
        result = self.scratch.run(*arguments, now=NOW)
        self.assertEqual(result.returncode, status, result.stderr)
        return result

    def csv_rows(self, *arguments):
        text = self.export("--export=csv", *arguments).stdout.decode("latin-1")
        return list(csv.DictReader(io.StringIO(text)))

    def test_days_and_tickers_of_every_format(self):
        cases = {
            ("--from=2000-01-01", "--to=2025-12-31"):
                ["2000-01-01 NEW", "2025-12-22 IBM", '2025-12-22 A""B C'],
            ("--from=2026-12-21",): ["2026-12-21 IBM", "2026-12-21 T", "2026-12-22 IBM"],
            ("--to=1999-12-31",): ["1999-12-31 OLD"],
            ("--ticker=ibm,t",):
                ["2025-12-22 IBM", "2026-12-21 IBM", "2026-12-21 T", "2026-12-22 IBM"],
            ("--ticker=IBM", "--from=2026-01-01", "--to=2026-12-21"): ["2026-12-21 IBM"],
        }
        for arguments, expected in cases.items():
            with self.subTest(arguments=arguments):
                rows = self.csv_rows(*arguments)
                self.assertEqual([f"{row['date']} {row['ticker']}" for row in rows], expected)
                ledger = self.export("--export=ledger", *arguments).stdout.decode("latin-1")
                self.assertEqual(len(ledger.splitlines()), len(expected))
                beancount = self.export("--export=beancount", *arguments).stdout.decode()
                self.assertEqual(len(beancount.splitlines()), len(expected))
                lines = self.export("--export=jsonl", *arguments).stdout.decode().splitlines()
                self.assertEqual([f"{json.loads(line)['date']} {json.loads(line)['ticker']}"
                                  for line in lines], expected)

    def test_nothing_chosen_is_status_1(self):
        result = self.export("--export=csv", "--ticker=NOPE", status=1)
        self.assertEqual(result.stdout, b"")
        self.assertEqual(self.export("--export=json", "--from=2027-01-01", status=1).stdout, b"")

    def test_bad_choices_are_usage_errors(self):
        for arguments in (["--export=csv", "--from=2026-02-30"], ["--export=csv", "--to=26-12-01"],
                          ["--export=json", "--ticker="], ["--export=json", "--ticker=A,,B"],
                          ["--from=2026-01-01"], ["--export=xml"]):
            with self.subTest(arguments=arguments):
                result = self.export(*arguments, status=2)
                self.assertEqual(result.stdout, b"")
                self.assertTrue(result.stderr.startswith(b"tkrx: option"), result.stderr)

    def test_json_is_the_csv_field_for_field_with_the_historys_numbers(self):
        rows = self.csv_rows()
        as_text = {"parse_float": str, "parse_int": str}
        array = self.export("--export=json")
        self.assertEqual(array.stderr, SKIPPED)
        objects = json.loads(array.stdout, **as_text)
        lines = [json.loads(line, **as_text)
                 for line in self.export("--export=jsonl").stdout.decode().splitlines()]
        self.assertEqual(objects, lines)
        self.assertEqual(len(objects), len(rows))
        for row, record in zip(rows, objects):
            self.assertEqual(list(record), FIELDS)
            for field in FIELDS:
                expected = row[field]
                if field in ("last", "high", "low", "volume"):
                    # JSON takes no leading zeros: 00.75 is 0.75, the digits otherwise kept.
                    expected = expected.lstrip("0") or "0"
                    expected = "0" + expected if expected.startswith(".") else expected
                self.assertEqual(record[field], expected, field)
        self.assertIn({"date": "2026-12-21", "ticker": "IBM", "last": "96.10", "high": "96.5",
                       "low": "94.125", "volume": "4513200"}, objects)

    @unittest.skipUnless(shutil.which("jq"), "no jq")
    def test_jq_reads_both(self):
        # jq writes each number its own way (96.10 as 96.1); the digits are Python's test above.
        array = self.export("--export=json", "--ticker=IBM").stdout
        lines = self.export("--export=jsonl", "--ticker=IBM").stdout
        for data, program in ((array, ".[] | [.date, .last] | @tsv"),
                              (lines, "[.date, .last] | @tsv")):
            result = subprocess.run(["jq", "-r", program], input=data, capture_output=True,
                                    timeout=60, check=True)
            self.assertEqual(result.stdout.decode(),
                             "2025-12-22\t95.875\n2026-12-21\t96.1\n2026-12-22\t96\n")

    def test_the_chart_takes_the_days_and_tickers_too(self):
        result = self.export("--chart=IBM", "--ticker=T", "--from=2026-12-21")
        lines = result.stdout.decode().splitlines()
        self.assertIn("IBM 96 -0.1 (-0.1%)", lines[0])
        self.assertIn("T 35.875 0 (0.0%)", "\n".join(lines[:3]))
        self.assertTrue(lines[-1].strip().startswith("2026-12-21"), lines[-1])
        result = self.export("--chart=OLD", "--from=2000-01-01", status=1)
        self.assertIn(b"tkrx: no quotes of OLD in CHISTORY.TXT\n", result.stderr)


if __name__ == "__main__":
    unittest.main()
