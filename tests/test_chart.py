"""End-to-end runs of tkrx --chart: the history drawn headless, on a terminal (tmux) and as
SVG in a real browser."""

import datetime
import os
import re
import shutil
import struct
import subprocess
import tempfile
import time
import unittest
import xml.etree.ElementTree as ElementTree
import zlib

from tkrx_run import BINARY, CLOCK_SHIFT, Scratch, crlf
from terminal_jobs import program_states
from tmux_screen import TmuxScreen

NOW = "2026-12-23 10:00"
SVG_NAMESPACE = "{http://www.w3.org/2000/svg}"
# Every braille pattern, and the rest the Unicode charts use.
BRAILLE = re.compile("[\u2801-\u28ff]")
PRICE_LABEL = re.compile(r"^ *[-+]?[0-9]+(\.[0-9]+)?%?[\u2524+]")
# The first and last dates of XYZ in the history below.
FIRST_DATE = "2019-01-07"
LAST_DATE = "2026-12-21"
# The light page's colour of the first ticker, in the SVG's style sheet.
FIRST_TICKER_RGB = (0x00, 0x72, 0xB2)


def weekly_history():
    """XYZ each Monday of 2019 to 2026, rising to its highest last of 180.5 in its last year and
    falling back; ABC on the same days; and what a history also holds: a day's line again, a
    later price of a day, a fragment, another program's line and a blank line."""
    lines = []
    day = datetime.date(2019, 1, 7)
    week = 0
    while day <= datetime.date(2026, 12, 21):
        date = day.strftime("%m/%d/%y")
        last = 40 + week * 0.3125 if week < 400 else 180.5 - (week - 400) * 0.5
        lines.append(f'"XYZ",{last:g},{date},{last + 1.25:g},{last - 0.875:g},{1000 + week}')
        lines.append(f'"ABC",{20 + (week % 13) * 0.25:g},{date},0,0,0')
        if week == 100:
            lines += [lines[-2], '"XYZ",95.8', "Quotes are delayed at least 15 minutes.", ""]
        week += 1
        day += datetime.timedelta(days=7)
    return crlf(*lines)


def png_pixels(data):
    """Width, height and rows of (r, g, b) of an 8-bit RGB or RGBA PNG, as Chromium writes it."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    at, chunks, header = 8, [], None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        at += 12 + length
    width, height, depth, colour_type = header[:4]
    assert depth == 8 and colour_type in (2, 6), header
    channels = 3 if colour_type == 2 else 4
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + up) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                guess = left + up - corner
                nearest = min((abs(guess - left), 0, left), (abs(guess - up), 1, up),
                              (abs(guess - corner), 2, corner))[2]
                line[x] = (line[x] + nearest) & 0xFF
        rows.append([tuple(line[x:x + 3]) for x in range(0, stride, channels)])
        previous = line
    return width, height, rows


@unittest.skipUnless(CLOCK_SHIFT, "TKRX_CLOCK_SHIFT names no clock-shift library")
class HeadlessChartTest(unittest.TestCase):
    def setUp(self):
        self.scratch = Scratch()
        self.addCleanup(self.scratch.close)
        self.scratch.write("CHISTORY.TXT", weekly_history())

    def chart(self, *arguments, status=0, **variables):
        asan = os.environ.get("ASAN_OPTIONS", "")
        env = dict(os.environ, TKRX_TEST_NOW=NOW, LD_PRELOAD=CLOCK_SHIFT, LANG="C", LC_ALL="C",
                   ASAN_OPTIONS=f"{asan}:verify_asan_link_order=0".lstrip(":"))
        env.pop("COLUMNS", None)
        env.update(variables)
        result = subprocess.run([BINARY, *arguments], cwd=self.scratch.path,
                                stdin=subprocess.DEVNULL, capture_output=True, timeout=60,
                                env=env)
        self.assertEqual(result.returncode, status, result.stderr)
        return result

    def test_text_as_wide_as_columns_says(self):
        for columns, width in ((None, 80), ("60", 60), ("132", 132), ("x", 80)):
            with self.subTest(columns=columns):
                variables = {"COLUMNS": columns} if columns else {}
                result = self.chart("--chart=xyz", **variables)
                lines = result.stdout.decode("ascii").splitlines()
                self.assertEqual(len(lines), 20)
                self.assertEqual(max(len(line) for line in lines), width)
                self.assertTrue(lines[0].startswith("* XYZ 173 +133 (+332.5%)"), lines[0])
                self.assertTrue(lines[-1].strip().startswith(FIRST_DATE), lines[-1])
                self.assertTrue(lines[-1].endswith(LAST_DATE), lines[-1])
                self.assertIn("2022", lines[-1])
                labels = [line for line in lines[1:-2] if PRICE_LABEL.match(line)]
                self.assertGreaterEqual(len(labels), 3)
                self.assertLessEqual(len(labels), 6)
                self.assertEqual(result.stderr, b"tkrx: 3 lines of CHISTORY.TXT skipped\n")

    def test_a_reader_gone_ends_it_as_sigpipe_would(self):
        # The pipe's reader has gone before the chart is written: no word, the status of
        # SIGPIPE, as other tools end (| head).
        reader, writer = os.pipe()
        os.close(reader)
        try:
            asan = os.environ.get("ASAN_OPTIONS", "")
            result = subprocess.run(
                [BINARY, "--chart=XYZ"], cwd=self.scratch.path, stdin=subprocess.DEVNULL,
                stdout=writer, stderr=subprocess.PIPE, timeout=60,
                env=dict(os.environ, TKRX_TEST_NOW=NOW, LD_PRELOAD=CLOCK_SHIFT, LANG="C",
                         LC_ALL="C", ASAN_OPTIONS=f"{asan}:verify_asan_link_order=0".lstrip(":")))
        finally:
            os.close(writer)
        self.assertEqual(result.returncode, 141, result.stderr)
        self.assertEqual(result.stderr, b"tkrx: 3 lines of CHISTORY.TXT skipped\n")

    def test_utf8_draws_braille_and_vt100_ascii(self):
        braille = self.chart("--chart=XYZ", LANG="C.UTF-8", LC_ALL="C.UTF-8").stdout.decode()
        self.assertRegex(braille, BRAILLE)
        self.assertIn("\u2514", braille)
        vt100 = self.chart("--chart=XYZ", LANG="C.UTF-8", LC_ALL="C.UTF-8", TERM="vt100")
        self.assertEqual(vt100.stdout.decode("ascii").count("*") > 50, True)
        linux = self.chart("--chart=XYZ", LANG="C.UTF-8", LC_ALL="C.UTF-8", TERM="linux")
        self.assertNotRegex(linux.stdout.decode(), BRAILLE)
        self.assertRegex(linux.stdout.decode(), "[\u2580\u2584\u2588]")

    def test_height_and_several_tickers(self):
        own = self.chart("--chart=XYZ,abc", "--height=30").stdout.decode().splitlines()
        self.assertEqual(len(own), 30)
        self.assertIn("(own scales)", own[0])
        self.assertIn("o ABC 23 +3 (+15.0%)", own[0])
        percent = self.chart("--chart=XYZ,ABC", "--height=10").stdout.decode().splitlines()
        self.assertEqual(len(percent), 10)
        self.assertIn("(% of each first day)", percent[0])
        self.assertTrue(any("0%+" in line for line in percent), percent)

    def test_a_day_given_twice_counts_its_last_line(self):
        # The day's later price, then its first line once more, as an older report gives it.
        self.scratch.write("CHISTORY.TXT", crlf('"T",35.875,12/21/26,36.25,35.625,2764000',
                                                '"T",36,12/21/26,36.25,35.625,2800000',
                                                '"T",35.875,12/21/26,36.25,35.625,2764000'))
        lines = self.chart("--chart=T").stdout.decode().splitlines()
        self.assertEqual(lines[0], "* T 36 0 (0.0%)")
        self.assertIn("2026-12-21", lines[-1])
        self.assertEqual(sum(line.count("*") for line in lines[1:]), 1)

    def test_a_ticker_not_there_is_status_1(self):
        result = self.chart("--chart=XYZ,NOPE", status=1)
        self.assertEqual(result.stdout, b"")
        self.assertEqual(result.stderr, b"tkrx: 3 lines of CHISTORY.TXT skipped\n"
                                        b"tkrx: no quotes of NOPE in CHISTORY.TXT\n")
        self.assertEqual(self.chart("-q", "--chart=NOPE", status=1).stderr, b"")
        os.remove(self.scratch.path / "CHISTORY.TXT")
        self.assertEqual(self.chart("--chart=XYZ", status=1).stderr,
                         b"tkrx: no quotes of XYZ in CHISTORY.TXT\n")

    def test_usage_errors_are_status_2_before_any_file(self):
        for words in (["--chart="], ["--chart=A,,B"], ["--chart=A", "--height=5"],
                      ["--svg=x.svg"], ["--height=12"], ["--chart=A", "--export=csv"]):
            with self.subTest(words=words):
                result = self.chart(*words, status=2)
                self.assertEqual(result.stdout, b"")
                self.assertTrue(result.stderr.startswith(b"tkrx: option"), result.stderr)
                self.assertFalse(self.scratch.exists("x.svg"))

    def test_svg_is_valid_xml_with_a_title_a_point(self):
        self.chart("--chart=XYZ,ABC", "--svg=chart.svg")
        svg = self.scratch.read("chart.svg")
        root = ElementTree.fromstring(svg)
        self.assertEqual(root.tag, SVG_NAMESPACE + "svg")
        circles = list(root.iter(SVG_NAMESPACE + "circle"))
        self.assertEqual(len(circles), 2 * 416)
        titles = [circle.find(SVG_NAMESPACE + "title").text for circle in circles]
        self.assertIn("2026-12-21 XYZ last 173 high 174.25 low 172.125 volume 1415", titles)
        self.assertIn("2019-01-07 ABC last 20 volume 0", titles)
        for outside in (b"<script", b"href", b"url(", b"@import"):
            self.assertNotIn(outside, svg)
        self.assertIn(b"prefers-color-scheme: dark", svg)

    def test_svg_into_a_missing_directory_is_path_not_found(self):
        result = self.chart("--chart=XYZ", "--svg=no/such/dir/x.svg", status=2)
        self.assertIn(b"tkrx: ERROR 3 PATH NOT FOUND no/such/dir/x.svg\n", result.stderr)

    def test_svg_never_takes_the_history(self):
        before = self.scratch.read("CHISTORY.TXT")
        os.symlink("CHISTORY.TXT", self.scratch.path / "link.svg")
        result = self.chart("--chart=XYZ", "--svg=link.svg", status=2)
        self.assertIn(b"tkrx: ERROR 51 FILE ALREADY OPEN link.svg\n", result.stderr)
        self.assertEqual(self.scratch.read("CHISTORY.TXT"), before)

    def test_svg_never_takes_the_journal_beside_a_linked_history(self):
        (self.scratch.path / "shared").mkdir()
        os.rename(self.scratch.path / "CHISTORY.TXT", self.scratch.path / "shared/prices.txt")
        os.symlink("shared/prices.txt", self.scratch.path / "CHISTORY.TXT")
        self.scratch.write("shared/prices.JNL", b"kept")
        result = self.chart("--chart=XYZ", "--svg=shared/prices.JNL", status=2)
        self.assertIn(b"tkrx: ERROR 51 FILE ALREADY OPEN shared/prices.JNL\n", result.stderr)
        self.assertEqual(self.scratch.read("shared/prices.JNL"), b"kept")


def chromium():
    return shutil.which("chromium") or shutil.which("chromium-browser")


@unittest.skipUnless(CLOCK_SHIFT, "TKRX_CLOCK_SHIFT names no clock-shift library")
@unittest.skipUnless(chromium(), "no chromium to open the SVG in")
class SvgInBrowserTest(unittest.TestCase):
    def setUp(self):
        self.scratch = Scratch()
        self.addCleanup(self.scratch.close)
        self.scratch.write("CHISTORY.TXT", weekly_history())
        asan = os.environ.get("ASAN_OPTIONS", "")
        env = dict(os.environ, TKRX_TEST_NOW=NOW, LD_PRELOAD=CLOCK_SHIFT,
                   ASAN_OPTIONS=f"{asan}:verify_asan_link_order=0".lstrip(":"))
        subprocess.run([BINARY, "--chart=XYZ", "--svg=xyz.svg"], cwd=self.scratch.path,
                       check=True, capture_output=True, timeout=60, env=env)
        self.svg = ElementTree.fromstring(self.scratch.read("xyz.svg"))

    def screenshot(self, *flags):
        """The SVG as headless Chromium draws it, at its own size."""
        width = int(float(self.svg.get("width")))
        height = int(float(self.svg.get("height")))
        profile = tempfile.mkdtemp(prefix="tkrx-chromium-")
        self.addCleanup(shutil.rmtree, profile, True)
        shot = self.scratch.path / "shot.png"
        command = [chromium(), "--headless", "--disable-gpu", f"--user-data-dir={profile}",
                   "--hide-scrollbars", f"--window-size={width},{height}",
                   f"--screenshot={shot}", *flags, (self.scratch.path / "xyz.svg").as_uri()]
        if os.geteuid() == 0:
            command.insert(1, "--no-sandbox")
        subprocess.run(command, capture_output=True, timeout=120, check=True)
        return png_pixels(shot.read_bytes())

    def price_grid(self):
        """Each price label's value and the height of its grid line."""
        grid = {}
        for text in self.svg.iter(SVG_NAMESPACE + "text"):
            if text.get("text-anchor") == "end" and re.fullmatch(r"[0-9.]+", text.text or ""):
                grid[float(text.text)] = float(text.get("y"))
        return grid

    def test_the_highest_last_is_drawn_where_the_data_says(self):
        width, height, rows = self.screenshot()
        grid = self.price_grid()
        high, low = max(grid), min(grid)
        expected = grid[high] + (grid[low] - grid[high]) * (high - 180.5) / (high - low)

        def near(colour, wanted, slack=40):
            return all(abs(a - b) <= slack for a, b in zip(colour, wanted))

        left = int(float(next(self.svg.iter(SVG_NAMESPACE + "line")).get("x1")))
        plot = range(int(grid[high]) - 10, int(grid[low]) + 10)
        drawn = [y for y in plot if any(near(p, FIRST_TICKER_RGB) for p in rows[y][left:])]
        self.assertTrue(drawn, "no pixel of the line's colour")
        self.assertLessEqual(abs(drawn[0] - expected), 4, (drawn[0], expected, grid))
        # Near the top of the plot, far from its bottom.
        self.assertLess(drawn[0] - grid[high], (grid[low] - grid[high]) * 0.25)
        # The labels are drawn: dark ink left of the plot at each label's height.
        for value, y in grid.items():
            band = rows[int(y) - 4:int(y) + 5]
            self.assertTrue(any(max(p) < 110 for row in band for p in row[:left - 4]),
                            f"no label {value} at {y}")
        self.assertEqual(rows[2][width - 3], (255, 255, 255))

    def test_a_dark_page_where_the_reader_prefers_it(self):
        _, _, rows = self.screenshot("--force-dark-mode",
                                     "--blink-settings=preferredColorScheme=0")
        self.assertLess(max(rows[2][3]), 40)


@unittest.skipUnless(shutil.which("tmux"), "no tmux")
class TerminalChartTest(unittest.TestCase):
    def setUp(self):
        self.scratch = Scratch()
        self.addCleanup(self.scratch.close)
        self.scratch.write("CHISTORY.TXT", weekly_history())

    def draw(self, width, height, command=f"{BINARY} --chart=XYZ,ABC", **env):
        screen = TmuxScreen(width, height, env={"LANG": "C.UTF-8", "LC_ALL": "C.UTF-8", **env})
        self.addCleanup(screen.close)
        screen.clear_in(self.scratch.path)
        screen.run_shell(f"echo shell text above; {command}; echo status $?")
        screen.wait_for(lambda lines: any(line.startswith("status ") for line in lines), 60)
        return screen

    def test_the_chart_fits_below_the_command(self):
        for width, height in ((80, 25), (120, 40), (40, 12)):
            with self.subTest(size=f"{width}x{height}"):
                screen = self.draw(width, height)
                lines = screen.scrollback()
                above = lines.index("shell text above")
                status = next(n for n, line in enumerate(lines) if line.startswith("status "))
                self.assertEqual(lines[status], "status 0")
                chart = [line for line in lines[above + 1:status] if not line.startswith("tkrx:")]
                self.assertEqual(len(chart), min(20, height - 2))
                # No line wrapped: the legend starts it, the dates end it, each whole.
                self.assertTrue(chart[0].startswith("\u25a0 XYZ"), chart[0])
                self.assertTrue(chart[-1].strip().startswith(FIRST_DATE), chart[-1])
                self.assertTrue(chart[-1].endswith(LAST_DATE), chart[-1])
                self.assertTrue(all(len(line) <= width for line in chart))
                labels = [line for line in chart if PRICE_LABEL.match(line)]
                self.assertGreaterEqual(len(labels), 3, chart)
                self.assertRegex("\n".join(chart), BRAILLE)
                # The shell's text stays above the chart, the prompt comes after it.
                self.assertIn("shell text above", lines[:above + 1])

    def test_colours_unless_no_color(self):
        coloured = self.draw(80, 25).cells()
        self.assertTrue(any(cell.fg not in (None, "default") for row in coloured for cell in row))
        plain = self.draw(80, 25, NO_COLOR="1").cells()
        self.assertFalse(any(cell.fg not in (None, "default") for row in plain for cell in row))

    def test_vt100_draws_ascii(self):
        text = "\n".join(self.draw(80, 25, command=f"TERM=vt100 {BINARY} --chart=XYZ").text())
        self.assertNotRegex(text, BRAILLE)
        self.assertIn("* XYZ", text)
        self.assertIn("+-----", text)

    def test_ctrl_c_ends_a_draw(self):
        os.remove(self.scratch.path / "CHISTORY.TXT")
        os.mkfifo(self.scratch.path / "CHISTORY.TXT")
        screen = TmuxScreen(80, 25)
        self.addCleanup(screen.close)
        screen.clear_in(self.scratch.path)
        # A history that never ends: only Ctrl-C ends the chart's reading.
        screen.run_shell(f"yes '\"XYZ\",1,01/02/26,1,1,1' > CHISTORY.TXT & {BINARY} --chart=XYZ;"
                         " echo status $?")
        deadline = time.monotonic() + 30
        while not program_states(screen) and time.monotonic() < deadline:
            time.sleep(0.05)
        time.sleep(0.5)
        screen.keys("C-c")
        text = screen.wait_for(
            lambda lines: any(re.search(r"status [0-9]", line) for line in lines), 30)
        self.assertIn("status 130", "\n".join(text))
        self.assertFalse(any("XYZ 1" in line for line in text), text)


if __name__ == "__main__":
    unittest.main()
