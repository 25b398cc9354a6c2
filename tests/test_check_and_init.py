"""tkrx --check tells what a run would do and touches no file; tkrx --init writes a starter
TKRX.INI, never over one that is there."""

import os
import shutil
import unittest

from tkrx_run import EXAMPLES, Scratch, crlf

INPUT_HINT = "tkrx: Check for valid CompuServe saved stock file or settings in TKRX.INI file"


def output_hint(n):
    return f"tkrx: Check for valid directory name in the line OUTPUT FILE{n}= in TKRX.INI file"


class CheckTest(unittest.TestCase):
    def setUp(self):
        self.scratch = Scratch()
        self.addCleanup(self.scratch.close)
        for name in ("TKRX.INI", "QUOTES.TXT"):
            shutil.copy(EXAMPLES / name, self.scratch.path / name)
        self.here = str(self.scratch.path.resolve())

    def snapshot(self):
        """Every file and directory below the scratch directory, with its bytes and times."""
        found = {}
        for path in sorted(self.scratch.path.rglob("*")):
            status = path.lstat()
            found[str(path)] = (status.st_mtime_ns, status.st_size,
                                path.read_bytes() if path.is_file() else None)
        return found

    def check(self, *arguments, status=0):
        """The lines --check writes and what it says on standard error; the scratch directory
        is as it was."""
        before = self.snapshot()
        result = self.scratch.run("--check", *arguments)
        self.assertEqual(result.returncode, status, result.stderr)
        self.assertEqual(self.snapshot(), before, "--check changed a file")
        return (result.stdout.decode("latin-1").splitlines(),
                result.stderr.decode("latin-1").splitlines())

    def test_the_example_would_convert(self):
        lines, said = self.check()
        here = self.here
        self.assertEqual(lines, [
            f"TKRX.INI: read at {here}/TKRX.INI",
            "forms: PERIOD=D, REMOVE SPACES=YES",
            f"quote file: QUOTES.TXT at {here}/QUOTES.TXT, 8 quote lines",
            f"output 1 (Quicken): PRICES.PRN at {here}/PRICES.PRN, new: made at the first quote",
            f"output 2 (spreadsheet): QUOTES.CSV at {here}/QUOTES.CSV, new: made at the first "
            "quote",
            f"output 3 (MetaStock): METASTK.TXT at {here}/METASTK.TXT, new: made at the first "
            "quote",
            "output 4 (price lines): off",
            f"history: HISTORY=YES: every quote appended to CHISTORY.TXT at {here}/CHISTORY.TXT, "
            f"new: made at the first quote; journal CHISTORY.JNL at {here}/CHISTORY.JNL",
        ])
        self.assertEqual(said, [])

    def test_files_that_exist_are_named_so_and_kept(self):
        self.scratch.write("PRICES.PRN", crlf("kept"))
        self.scratch.write("CHISTORY.TXT", crlf("kept"))
        lines, _ = self.check()
        self.assertIn(f"output 1 (Quicken): PRICES.PRN at {self.here}/PRICES.PRN, exists: "
                      "emptied at the start", lines)
        self.assertTrue(lines[-1].startswith("history: HISTORY=YES: every quote appended to "
                                             f"CHISTORY.TXT at {self.here}/CHISTORY.TXT, exists;"))

    def test_the_journal_of_a_linked_history_is_named_beside_its_real_file(self):
        (self.scratch.path / "shared").mkdir()
        self.scratch.write("shared/quotes.txt", crlf("kept"))
        os.symlink("shared/quotes.txt", self.scratch.path / "CHISTORY.TXT")
        lines, _ = self.check()
        self.assertTrue(lines[-1].endswith(
            f", exists; journal CHISTORY.JNL at {self.here}/shared/quotes.JNL"), lines[-1])

    def test_the_notes_follow_and_the_lower_case_is_taken(self):
        self.scratch.write("TKRX.INI", self.scratch.read("TKRX.INI") + crlf(
            "history=new", "OUTPUT FILE 4=P.LDG", "DATE FORMAT=YYYY-MM-DD"))
        lines, _ = self.check("-C", ".")
        self.assertEqual(lines[1], "forms: PERIOD=D, REMOVE SPACES=YES, DATE FORMAT=YYYY-MM-DD")
        self.assertTrue(lines[-2].startswith("history: HISTORY=NEW: the quotes whose lines it "
                                             "does not hold yet appended to CHISTORY.TXT"))
        self.assertEqual(lines[-1], "TKRX.INI line 9: 'OUTPUT FILE 4=P.LDG' is no setting "
                                    "(did you mean OUTPUT FILE4=?)")

    def test_each_stop_a_run_would_come_to(self):
        long_name = "A" * 61
        cases = {
            "no quote file": (["INPUT FILE=NOTHERE.TXT"],
                              ["tkrx: ERROR 2 FILE NOT FOUND NOTHERE.TXT", INPUT_HINT]),
            "no quote file named": (["OUTPUT FILE1=P.PRN"], [
                "tkrx: ERROR 2 FILE NOT FOUND", INPUT_HINT,
                f"tkrx: no quote file named in {self.here}/TKRX.INI: a line INPUT FILE=NAME "
                "names it"]),
            "missing directory": (["INPUT FILE=QUOTES.TXT", "OUTPUT FILE2=NODIR\\Q.CSV"],
                                  ["tkrx: ERROR 3 PATH NOT FOUND NODIR\\Q.CSV", output_hint(2)]),
            "a directory": (["INPUT FILE=QUOTES.TXT", "OUTPUT FILE3=SUB"],
                            ["tkrx: ERROR 5 ACCESS DENIED SUB", output_hint(3)]),
            "named twice": (["INPUT FILE=QUOTES.TXT", "OUTPUT FILE1=P.PRN", "OUTPUT FILE2=p.prn"],
                            ["tkrx: ERROR 51 FILE ALREADY OPEN P.PRN", output_hint(2)]),
            "the history": (["INPUT FILE=QUOTES.TXT", "OUTPUT FILE4=CHISTORY.TXT", "HISTORY=YES"],
                            ["tkrx: ERROR 51 FILE ALREADY OPEN CHISTORY.TXT", output_hint(4)]),
            "a name too long": (["INPUT FILE=QUOTES.TXT", f"OUTPUT FILE1={long_name}"], [
                f"tkrx: ERROR 13 INVALID DATA OUTPUT FILE1={long_name}",
                "tkrx: Check for a name of 60 characters at most after OUTPUT FILE1= in TKRX.INI"]),
            "a form": (["INPUT FILE=QUOTES.TXT", "DATE FORMAT=DD.MM.YY"], [
                "tkrx: ERROR 13 INVALID DATA DATE FORMAT=DD.MM.YY",
                "tkrx: Check for MM/DD/YY, YYYY-MM-DD or MM/DD/YYYY after DATE FORMAT= in "
                "TKRX.INI"]),
        }
        (self.scratch.path / "SUB").mkdir()
        for name, (settings, stop) in cases.items():
            with self.subTest(name):
                self.scratch.settings(*settings)
                _, said = self.check(status=2)
                self.assertEqual(said, stop)
                # The run itself stops with the same words.
                run = self.scratch.run()
                self.assertEqual(run.returncode, 2)
                self.assertEqual(run.stderr.decode("latin-1").splitlines(), stop)
                for made in ("P.PRN", "CHISTORY.TXT", "CHISTORY.JNL"):
                    (self.scratch.path / made).unlink(missing_ok=True)

    def test_without_settings(self):
        (self.scratch.path / "TKRX.INI").unlink()
        lines, said = self.check(status=2)
        self.assertEqual(lines[0], f"TKRX.INI: none in {self.here}")
        self.assertEqual(said, ["tkrx: ERROR 2 FILE NOT FOUND", INPUT_HINT,
                                f"tkrx: no TKRX.INI in {self.here}: its line INPUT FILE= names "
                                "the quote file"])
        _, said = self.check("-i", "QUOTES.TXT", status=2)
        self.assertEqual(said[0], "tkrx: ERROR 2 FILE NOT FOUND TKRX.INI")

    def test_no_quote_line_and_a_named_pipe(self):
        self.scratch.write("EMPTY.TXT", crlf("only a header"))
        lines, _ = self.check("-i", "empty.txt", status=1)
        self.assertIn(f"quote file: EMPTY.TXT at {self.here}/EMPTY.TXT, 0 quote lines", lines)
        # Opening a named pipe would wait for its writer: it is named, not opened.
        os.mkfifo(self.scratch.path / "PIPE")
        self.scratch.settings("INPUT FILE=QUOTES.TXT", "OUTPUT FILE1=PIPE")
        lines, _ = self.check("-i", "PIPE")
        self.assertEqual(lines[2], f"quote file: PIPE at {self.here}/PIPE, a named pipe: read as "
                                   "its writer sends")
        self.assertEqual(lines[3], f"output 1 (Quicken): PIPE at {self.here}/PIPE, a named pipe: "
                                   "written when its reader opens it")

    def test_quiet_leaves_the_stop_to_the_status(self):
        self.scratch.settings("INPUT FILE=NOTHERE.TXT")
        lines, said = self.check("-q", status=2)
        self.assertEqual(said, [])
        self.assertIn("ERROR 2 FILE NOT FOUND", lines[2])


class InitTest(unittest.TestCase):
    def setUp(self):
        self.scratch = Scratch()
        self.addCleanup(self.scratch.close)

    def test_a_starter_that_a_run_takes_without_a_note(self):
        result = self.scratch.run("--init")
        here = self.scratch.path.resolve()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr.decode(), f"tkrx: wrote TKRX.INI in {here}; 'tkrx --check' "
                                                 "tells what a run would do\n")
        starter = self.scratch.read("TKRX.INI")
        lines = starter.split(b"\r\n")
        self.assertEqual(lines[-1], b"", "every line ends in CR LF")
        keys = [line.split(b"=")[0] for line in lines if line and not line.startswith(b";")]
        self.assertEqual(keys, [b"INPUT FILE", b"OUTPUT FILE1", b"OUTPUT FILE2", b"OUTPUT FILE3",
                                b"PERIOD", b"REMOVE SPACES", b"HISTORY", b"DATE FORMAT",
                                b"DECIMAL MARK", b"OUTPUT FILE4", b"PRICE FORMAT", b"CURRENCY"])
        self.assertTrue(all(line.startswith(b"; ") for line in lines[:-1:2][1:]))
        # The starter makes no map: its key is there to be taken out of its comment.
        self.assertIn(b";TICKER MAP=TICKERS.MAP", lines)
        self.assertTrue(all(len(line) <= 80 for line in lines))
        # With the example's report it converts as the example's settings do, without a word.
        shutil.copy(EXAMPLES / "QUOTES.TXT", self.scratch.path / "QUOTES.TXT")
        run = self.scratch.run()
        self.assertEqual((run.returncode, run.stderr), (0, b""))
        example = Scratch()
        self.addCleanup(example.close)
        shutil.copy(EXAMPLES / "QUOTES.TXT", example.path / "QUOTES.TXT")
        # The example's names, the other values at their defaults.
        example.write("TKRX.INI", (EXAMPLES / "TKRX.INI").read_bytes()
                      .replace(b"REMOVE SPACES=YES", b"REMOVE SPACES=NO")
                      .replace(b"HISTORY=YES", b"HISTORY=NO"))
        example.run()
        for name in ("PRICES.PRN", "QUOTES.CSV", "METASTK.TXT"):
            self.assertEqual(self.scratch.read(name), example.read(name), name)

    def test_never_over_a_settings_file_that_is_there(self):
        for name in ("TKRX.INI", "tkrx.ini"):
            with self.subTest(name):
                self.scratch.write(name, b"mine")
                result = self.scratch.run("--init")
                self.assertEqual(result.returncode, 2)
                self.assertEqual(self.scratch.read(name), b"mine")
                (self.scratch.path / name).unlink()

    def test_into_the_directory_given(self):
        (self.scratch.path / "sub").mkdir()
        result = self.scratch.run("-C", "sub", "--init")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(self.scratch.exists("sub/TKRX.INI"))
        self.assertFalse(self.scratch.exists("TKRX.INI"))


if __name__ == "__main__":
    unittest.main()
