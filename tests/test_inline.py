"""The window inline below the command, in a real terminal (tmux): room made, not drawn over."""

import shutil
import unittest

from test_terminal import LAST_EXAMPLE_QUOTE, NO_STOCKS, window
from tkrx_run import BINARY, EXAMPLES, Scratch, crlf
from tmux_screen import TmuxScreen

EXAMPLE_WINDOW = window(input="QUOTES.TXT", out1="PRICES.PRN", out2="QUOTES.CSV", out3="METASTK.TXT",
                        rs="YES", message=LAST_EXAMPLE_QUOTE)
TOP = EXAMPLE_WINDOW[0]
# What a run that converted quotes prints below the window.
SUMMARY = "tkrx: 8 quotes written to PRICES.PRN, QUOTES.CSV, METASTK.TXT and CHISTORY.TXT"


def window_rows(lines):
    """Where each copy of the window begins among the lines."""
    return [at for at, line in enumerate(lines) if line.startswith(TOP)]


class InlineTest(unittest.TestCase):
    def start(self, width, height, script, no_quotes=False):
        self.scratch = Scratch()
        self.addCleanup(self.scratch.close)
        for name in ("TKRX.INI", "QUOTES.TXT"):
            shutil.copy(EXAMPLES / name, self.scratch.path / name)
        if no_quotes:
            self.scratch.settings("INPUT FILE=QUOTES.TXT")
            self.scratch.write("QUOTES.TXT", crlf("only a header"))
        self.tmux = TmuxScreen(width, height)
        self.addCleanup(self.tmux.close)
        self.scratch.write("run.sh", script)
        self.tmux.run_shell(f"cd {self.scratch.path} && clear && sh run.sh")

    def test_shell_text_goes_to_the_scrollback_and_the_window_follows_it(self):
        sizes = [(80, 25), (80, 24), (132, 50)]
        for width, height in sizes:
            for place, lines in (("top", 1), ("middle", height // 2), ("bottom", height + 15)):
                with self.subTest(size=f"{width}x{height}", cursor=place):
                    self.start(width, height,
                               f"for i in $(seq {lines}); do echo important line $i; done\n"
                               f"{BINARY}\necho status=$?\n")
                    self.tmux.wait_for(lambda text: any(l.startswith("status=") for l in text))
                    everything = self.tmux.scrollback()
                    shell = [l for l in everything if l.startswith("important line")]
                    self.assertEqual(shell, [f"important line {i}" for i in range(1, lines + 1)])
                    [top] = window_rows(everything)
                    self.assertTrue(everything[top - 1].startswith(f"important line {lines}"),
                                    "the window right below the command's output")
                    self.assertEqual([l.rstrip() for l in everything[top:top + 13]], EXAMPLE_WINDOW)
                    self.assertEqual(everything[top + 13], "", "display row 24")
                    self.assertEqual(everything[top + 14], SUMMARY, "row 25")
                    self.assertTrue(everything[top + 15].startswith("status=255"))
                    self.tmux.close()
                    self.scratch.close()

    def test_nothing_old_shows_right_of_the_window(self):
        # Old text on the rows below the cursor, wider than the window.
        self.start(132, 30, "i=0; while [ $i -lt 29 ]; do printf '%0132d' 0; i=$((i+1)); done\n"
                            f"printf '\\033[3;1H'\n{BINARY}\necho status=$?\n")
        text = self.tmux.wait_for(lambda text: any(l.startswith("status=") for l in text))
        [top] = window_rows(text)
        self.assertEqual(top, 2)
        for row in text[top:top + 13]:
            self.assertEqual(len(row.rstrip()), 80, row)
        self.assertEqual(text[top + 13][80:], "0" * 52, "a row the window does not use")

    def test_a_resize_draws_the_window_again_whole(self):
        sizes = [(80, 30), (80, 20), (100, 25), (80, 25)]
        self.start(80, 25, f"seq 30\n{BINARY}\necho status=$?\n", no_quotes=True)
        self.tmux.wait_for(lambda text: any(NO_STOCKS in line for line in text))
        for width, height in sizes:
            with self.subTest(size=f"{width}x{height}"):
                self.tmux.resize(width, height)
                text = self.tmux.wait_for(lambda text: len(text) == height and
                                          len(window_rows(text)) == 1 and
                                          NO_STOCKS in text[window_rows(text)[0] + 10])
                [top] = window_rows(text)
                self.assertEqual(text[top - 1], "30", "right below the shell's text")
                self.assertTrue(all(row.rstrip() == "" for row in text[top + 13:]))
        everything = self.tmux.scrollback()
        self.assertEqual([l for l in everything if l.isdigit()], [str(n) for n in range(1, 31)])
        self.tmux.type("x")
        self.tmux.wait_for(lambda text: any(l.startswith("status=") for l in text))

    def test_resize_sequences_leave_one_whole_window_and_nothing_of_another(self):
        # A narrower terminal wraps the window's rows anew (tmux does): copies of them in the
        # scrollback must not come back into view at a later resize.
        sequences = {
            "width": [(79, 25), (80, 25)],
            "height": [(80, 20), (80, 25)],
            "both": [(60, 15), (80, 25)],
            "several steps": [(70, 25), (50, 20), (40, 10), (100, 30), (80, 12), (80, 25)],
        }
        frame = ("╔", "║", "╟", "╚")
        for name, sizes in sequences.items():
            with self.subTest(sequence=name):
                self.start(80, 25, f"seq 30\n{BINARY}\necho status=$?\n", no_quotes=True)
                text = self.tmux.wait_for(lambda text: any(NO_STOCKS in line for line in text))
                whole = [line for line in text if line.startswith(frame)]
                self.assertEqual(len(whole), 13)
                for width, height in sizes:
                    self.tmux.resize(width, height)
                    shown = min(height, 15) - 2  # window rows on the screen, rows 24-25 aside
                    fits = width >= 80 and height >= 15

                    expected = [row[:width].rstrip() for row in whole[13 - shown:]]

                    def settled(text):
                        rows = [line.rstrip() for line in text if line.startswith(frame)]
                        notice = [line for line in text if "80 x 15" in line]
                        return (len(text) == height and rows == expected and
                                len(notice) == (0 if fits else 1))

                    text = self.tmux.wait_for(settled)
                    if not fits:
                        [notice] = [line for line in text if "80 x 15" in line]
                        self.assertTrue(notice.rstrip().endswith("needs 80 x 15"), notice)
                self.tmux.type("x")
                text = self.tmux.wait_for(lambda text: any(l.startswith("status=") for l in text))
                self.assertEqual(len(window_rows(text)), 1)
                everything = self.tmux.scrollback()
                self.assertEqual([l for l in everything if l.isdigit()],
                                 [str(n) for n in range(1, 31)], "the shell's text kept")
                self.tmux.close()
                self.scratch.close()

    def test_a_small_terminal_shows_what_fits_and_says_how_large_it_must_be(self):
        full = "Terminal too small: the window needs 80 x 15"
        for width, height, notice in ((60, 25, full), (80, 12, full),
                                      (40, 10, "Too small: the window needs 80 x 15")):
            with self.subTest(size=f"{width}x{height}"):
                self.start(width, height, f"{BINARY}\necho status=$?\n", no_quotes=True)
                # On display row 25, right below the window (the last row when it is cut).
                text = self.tmux.wait_for(lambda text: any(l.startswith(notice) for l in text))
                at = [i for i, line in enumerate(text) if line.startswith(notice)][0]
                self.assertEqual(text[at].rstrip(), notice, "said whole")
                self.assertTrue(text[at - 2].startswith("╚═"), "the window's bottom above it")
                self.assertIn(NO_STOCKS[:width - 3], text[at - 4])
                self.tmux.type("x")
                text = self.tmux.wait_for(lambda text: any(l.startswith("status=") for l in text))
                at = [i for i, line in enumerate(text) if line.startswith("status=")][0]
                self.assertEqual(text[at - 1].rstrip(), notice, "the shell goes on below it")
                self.tmux.close()
                self.scratch.close()

    def test_terminal_descriptions_draw_the_same_window(self):
        for term in ("xterm-256color", "screen", "linux", "tmux-256color"):
            with self.subTest(term=term):
                self.start(80, 25, f"TERM={term} {BINARY}\necho status=$?\n")
                text = self.tmux.wait_for(lambda text: any(l.startswith("status=") for l in text))
                [top] = window_rows(text)
                self.assertEqual([l.rstrip() for l in text[top:top + 13]], EXAMPLE_WINDOW)
                self.assertEqual(self.tmux.pane("cursor_flag"), "1", "the cursor visible again")
                self.tmux.close()
                self.scratch.close()

    def test_terminals_that_cannot_place_the_cursor_run_headless(self):
        for setting in ("TERM=dumb", "unset TERM;"):
            with self.subTest(term=setting):
                self.start(80, 25, "stty -g > before\n"
                                   f"{setting} {BINARY} 2> messages\n"
                                   "echo status=$?; stty -g > after\n", no_quotes=True)
                text = self.tmux.wait_for(lambda text: any(l.startswith("status=") for l in text))
                self.assertEqual(window_rows(text), [], "nothing drawn")
                self.assertIn("No stocks found", self.scratch.read("messages").decode())
                self.assertIn("status=1", text, "the headless status for no quote")
                self.assertEqual(self.scratch.read("before"), self.scratch.read("after"))
                self.tmux.close()
                self.scratch.close()


if __name__ == "__main__":
    unittest.main()
