"""End-to-end runs of the built program in a real terminal (tmux), looking at the screen."""

import os
import shutil
import unittest

from tkrx_run import BINARY, EXAMPLES, Scratch, crlf
from tmux_screen import TmuxScreen

# The empty window as the main screen draws it, display rows 11 to 23.
WINDOW = [
    "╔══════════════════════════════════════════════════════════════════════════════╗",
    "║      Norvane's - TKRX v3.0                                                   ║",
    "║                                                                              ║",
    "╟──────────────────────────────────────────────────────────────────────────────╢",
    "║      Compuserve Input File=                                        F1 Help   ║",
    "║     Quicken Output File(1)=                                                  ║",
    "║ Spreadsheet Output File(2)=                                    Remove Spaces ║",
    "║  Metastock Output File (3)=                                                  ║",
    "╟──────────────────────────────────────────────────────────────────────────────╢",
    "║  Ticker   Volume     High       Low      Last     Change    Update           ║",
    "║                                                                              ║",
    "║                                                                              ║",
    "╚══════════════════════════════════════════════════════════════════════════════╝",
]

# Where each field stands: window row, first column, width.
FIELDS = {"input": (5, 30, 30), "out1": (6, 30, 30), "out2": (7, 30, 30), "out3": (8, 30, 30),
          "rs": (8, 71, 3), "message": (11, 3, 76), "hint": (12, 3, 76)}

LAST_EXAMPLE_QUOTE = " DIS     845200     0.875     0.500     0.625    +0.125   3:59"
NO_STOCKS = "No stocks found - Press F1 for help - Any other key to exit"
# What a run of the example prints below the window once it has ended.
SUMMARY = "tkrx: 8 quotes written to PRICES.PRN, QUOTES.CSV, METASTK.TXT and CHISTORY.TXT"



def window(**fields):
    rows = list(WINDOW)
    for name, text in fields.items():
        row, column, width = FIELDS[name]
        line = rows[row - 1]
        rows[row - 1] = line[: column - 1] + text[:width].ljust(width) + line[column - 1 + width:]
    return rows


# SGR numbers colours red-first, the PC blue-first.
PC_COLOUR = [0, 4, 2, 6, 1, 5, 3, 7]


def colour(cell):
    """The PC colour pair of a captured cell: bright foregrounds may come as bold."""
    fg = cell.fg if cell.fg is not None else 7
    if cell.bold and fg < 8:
        fg += 8
    bg = None if cell.bg is None else PC_COLOUR[cell.bg % 8]
    return PC_COLOUR[fg % 8] + (fg & 8), bg


class TerminalTest(unittest.TestCase):
    def start(self, width=80, height=25, term=None):
        self.scratch = Scratch()
        self.addCleanup(self.scratch.close)
        self.tmux = TmuxScreen(width, height)
        self.addCleanup(self.tmux.close)
        # The help file lies beside the program, found along PATH.
        term = f"TERM={term} " if term else ""
        self.scratch.write_run_script(f"{term}PATH={os.path.dirname(BINARY)}:$PATH {BINARY}")
        self.tmux.clear_in(self.scratch.path)

    def run_program(self):
        self.tmux.run_shell("sh run.sh")

    def copy_example(self):
        for name in ("TKRX.INI", "QUOTES.TXT"):
            shutil.copy(EXAMPLES / name, self.scratch.path / name)

    def example_window(self):
        return window(input="QUOTES.TXT", out1="PRICES.PRN", out2="QUOTES.CSV",
                      out3="METASTK.TXT", rs="YES", message=LAST_EXAMPLE_QUOTE)

    def test_normal_run_ends_without_a_wait_and_leaves_the_window(self):
        self.start()
        self.copy_example()
        self.run_program()
        text = self.tmux.wait_for(lambda text: "status=255" in text[24])
        # The line that says how many quotes went where, left at row 25 column 1, scrolled the
        # terminal up one row.
        self.assertEqual(text[9:22], self.example_window())
        self.assertEqual(text[0], "earlier output", "shell output above the window stays")
        self.assertEqual(text[22], "")
        self.assertEqual(text[23], SUMMARY)
        self.assertTrue(text[24].startswith("status=255"))
        self.assertTrue(self.scratch.exists("CHISTORY.TXT"))

    def test_padded_terminal_descriptions_draw_the_same_window(self):
        # Their cursor motion, erasures and attribute reset carry padding ("$<5>").
        for term in ("vt100", "vt102"):
            with self.subTest(term=term):
                self.start(term=term)
                self.copy_example()
                self.run_program()
                text = self.tmux.wait_for(lambda text: "status=255" in text[24])
                self.assertEqual(text[9:22], self.example_window())
                self.assertNotIn("$<", "\n".join(self.tmux.scrollback()))
                self.tmux.close()
                self.scratch.close()

    def test_window_colours(self):
        self.start()
        self.copy_example()
        self.run_program()
        self.tmux.wait_for(lambda text: "status=255" in text[24])
        cells = self.tmux.cells()
        white, yellow = (15, 1), (14, 1)
        expected = {(11, 1): white, (12, 8): white, (15, 30): yellow, (15, 59): yellow,
                    (15, 60): white, (18, 71): yellow, (19, 30): yellow, (19, 31): white,
                    (20, 3): yellow, (20, 4): white, (21, 3): yellow, (22, 78): yellow,
                    (22, 79): white, (23, 80): white}
        # The closing line below the window scrolled the terminal up one row.
        for (row, column), pair in expected.items():
            with self.subTest(row=row, column=column):
                self.assertEqual(colour(cells[row - 2][column - 1]), pair)
        self.assertIsNone(cells[0][0].bg, "shell text keeps its colours")

    def test_shorter_terminal_scrolls_the_shell_text_up_one_row(self):
        self.start(80, 24)
        self.copy_example()
        self.run_program()
        text = self.tmux.wait_for(lambda text: "status=255" in text[23])
        # One row for the window, one more for the line below it after the run.
        self.assertEqual(text[8:21], self.example_window())
        self.assertEqual(text[0], "line 3")
        self.assertEqual(text[22], SUMMARY)

    def test_no_stocks_waits_for_a_key(self):
        self.start()
        self.scratch.settings("INPUT FILE=QUOTES.TXT", "OUTPUT FILE1=PRICES.PRN")
        self.scratch.write("QUOTES.TXT", crlf("only a header"))
        self.run_program()
        text = self.tmux.wait_for(lambda text: NO_STOCKS in text[20])
        self.assertEqual(text[10:23], window(out1="PRICES.PRN", out2="NONE", out3="NONE",
                                             rs="NO", input="QUOTES.TXT", message=NO_STOCKS))
        self.assertNotIn("status", "\n".join(text))
        self.tmux.type("x")
        self.tmux.wait_for(lambda text: "status=255" in text[24])

    def test_f1_shows_help_and_the_wait_goes_on_after_it(self):
        self.start()
        self.scratch.settings("INPUT FILE=QUOTES.TXT")
        self.scratch.write("QUOTES.TXT", crlf("only a header"))
        self.run_program()
        before = self.tmux.wait_for(lambda text: NO_STOCKS in text[20])
        self.tmux.keys("F1")
        text = self.tmux.wait_for(lambda text: "TKRX Help" in text[1])
        self.assertIn("What TKRX does", "\n".join(text))
        self.tmux.keys("Escape")
        self.assertEqual(self.tmux.wait_for(lambda text: "TKRX Help" not in text[1]), before)
        self.tmux.type("x")
        self.tmux.wait_for(lambda text: "status=255" in text[24])

    def test_f1_finds_the_help_file_by_the_program_without_path(self):
        # Beside the program, as it is built, and in ../share/tkrx, as it is installed.
        built = os.path.dirname(BINARY)
        for layout, help_dir in (("built", None), ("installed", "share/tkrx")):
            with self.subTest(layout=layout):
                self.start()
                program = BINARY
                if help_dir:
                    program = str(self.scratch.path / "bin" / "tkrx")
                    os.makedirs(self.scratch.path / "bin")
                    os.makedirs(self.scratch.path / help_dir)
                    shutil.copy(BINARY, program)
                    shutil.copy(os.path.join(built, "TKRX.HLP"), self.scratch.path / help_dir)
                self.scratch.write("work/TKRX.INI", crlf("INPUT FILE=QUOTES.TXT"))
                self.scratch.write("work/QUOTES.TXT", crlf("only a header"))
                self.scratch.write_run_script(f"cd work && PATH=/usr/bin:/bin {program}")
                self.run_program()
                self.tmux.wait_for(lambda text: NO_STOCKS in text[20])
                self.tmux.keys("F1")
                text = self.tmux.wait_for(lambda text: "TKRX Help" in text[1])
                self.assertIn("What TKRX does", "\n".join(text))
                self.tmux.keys("Escape")
                self.tmux.wait_for(lambda text: "TKRX Help" not in text[1])
                self.tmux.type("x")
                self.tmux.wait_for(lambda text: "status=255" in text[24])

    def test_missing_quote_file_shows_the_error_and_its_hint(self):
        self.start()
        self.scratch.settings("INPUT FILE=c:\\quotes\\none.txt")
        self.run_program()
        text = self.tmux.wait_for(lambda text: "ERROR" in text[20])
        self.assertEqual(text[20], "║ " + "ERROR 3 PATH NOT FOUND C:\\QUOTES\\NONE.TXT".ljust(76) + " ║")
        self.assertIn("Check for valid CompuServe saved stock file", text[21])
        self.tmux.keys("Enter")
        self.tmux.wait_for(lambda text: "status=255" in text[24])


if __name__ == "__main__":
    unittest.main()
