"""The conversion benchmark: TKRX against the buffered-write floor and awk on a generated
report, all measured in one run. `make bench` runs it on the optimised build:

    python3 bench/run_bench.py BUILD_DIRECTORY [--runs N] [--lines N]

Each figure is the median of the runs; outputs are removed before every run, outside the time.
"""

import argparse
import datetime
import os
import pathlib
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from chart_bench import chart_figures

SOURCE = pathlib.Path(__file__).resolve().parents[1]
OUTPUTS = ("PRICES.PRN", "QUOTES.CSV", "METASTK.TXT", "CHISTORY.TXT")
SETTINGS = (b"INPUT FILE=QUOTES.TXT\r\nOUTPUT FILE1=PRICES.PRN\r\nOUTPUT FILE2=QUOTES.CSV\r\n"
            b"OUTPUT FILE3=METASTK.TXT\r\nPERIOD=D\r\nREMOVE SPACES=YES\r\nHISTORY=YES\r\n")
SEED = 1994
BUILD = pathlib.Path()  # the build directory, set from the command line


def timed(command, cwd):
    """Wall seconds of one run of a command."""
    start = time.perf_counter()
    subprocess.run(command, cwd=cwd, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    return time.perf_counter() - start


def peak_kilobytes(command, cwd):
    """Peak resident kilobytes of one run, from wait4. A child forked from this script starts
    with the script's own pages counted, so the command is started from a small program."""
    result = subprocess.run([str(BUILD / "tkrx_peak_memory")] + command, cwd=cwd, stdin=subprocess.DEVNULL,
                            capture_output=True, text=True, check=True)
    return int(result.stdout.split()[-1])


def remove_outputs(directory):
    for name in OUTPUTS:
        (directory / name).unlink(missing_ok=True)


class Workspace:
    """A scratch directory with one report of a given size and the settings."""

    def __init__(self, root, build, lines):
        self.path = root / f"run{lines}"
        self.path.mkdir()
        self.lines = lines
        with open(self.path / "QUOTES.TXT", "wb") as report:
            subprocess.run([build / "tkrx_quote_report", str(lines), str(SEED)], stdout=report,
                           check=True)
        (self.path / "TKRX.INI").write_bytes(SETTINGS)
        shutil.copy(build / "TKRX.HLP", self.path)
        self.input_bytes = (self.path / "QUOTES.TXT").stat().st_size

    def run_tkrx(self, tkrx):
        remove_outputs(self.path)
        return timed([tkrx], self.path)

    def peak_of_tkrx(self, tkrx):
        remove_outputs(self.path)
        return peak_kilobytes([str(tkrx)], self.path)

    def output_bytes(self):
        return sum((self.path / name).stat().st_size for name in OUTPUTS)


def quote_date_parts():
    today = datetime.date.today()
    year = (today - datetime.timedelta(days=1)).year % 100
    return f"{today.month:02d}", f"{today.day:02d}", f"{year:02d}"


def run_floor(floor, work, sources):
    target = work / "floor"
    target.mkdir(exist_ok=True)
    remove_outputs(target)
    result = subprocess.run([floor, str(target)] + [str(s) for s in sources], check=True,
                            capture_output=True, text=True)
    return float(result.stdout)


def awk_command(target):
    """mawk converting layout A of QUOTES.TXT into the outputs in target."""
    month, day, year = quote_date_parts()
    return ["mawk", "-v", f"mm={month}", "-v", f"dd={day}", "-v", f"yy={year}",
            "-v", f"out={target}", "-f", str(SOURCE / "bench" / "layout_a.awk"), "QUOTES.TXT"]


def run_awk(work, space, name="awk"):
    target = work / name
    target.mkdir(exist_ok=True)
    remove_outputs(target)
    seconds = timed(awk_command(target), space.path)
    return seconds, sum(1 for _ in open(target / "PRICES.PRN", "rb"))


def start_to_exit(tkrx, space, work, rounds):
    """Median seconds from start to exit of TKRX, /bin/true and mawk (layout A) on the same
    report, run in turns so that the three see the same load."""
    runs = {"tkrx": [], "true": [], "mawk": []}
    for _ in range(rounds):
        runs["tkrx"].append(space.run_tkrx(tkrx))
        runs["true"].append(timed(["/bin/true"], space.path))
        runs["mawk"].append(run_awk(work, space, "awk_start")[0])
    return {name: statistics.median(seconds) for name, seconds in runs.items()}


def on_terminal(tkrx, space, timeout=600):
    """Seconds of a run in a tmux window of 80 x 25, timed inside the window."""
    socket = f"tkrx-bench-{os.getpid()}"
    result = space.path / "terminal_seconds"
    result.unlink(missing_ok=True)
    remove_outputs(space.path)
    timer = ("import subprocess, sys, time; start = time.perf_counter(); "
             f"subprocess.run([{str(tkrx)!r}]); "
             f"open({str(result)!r}, 'w').write(str(time.perf_counter() - start))")
    subprocess.run(["tmux", "-L", socket, "-f", "/dev/null", "new-session", "-d", "-x", "80",
                    "-y", "25", "-c", str(space.path), sys.executable, "-c", timer], check=True)
    try:
        deadline = time.monotonic() + timeout
        while not result.exists() or not result.read_text():
            if time.monotonic() > deadline:
                raise RuntimeError("the run on the terminal did not end")
            time.sleep(0.05)
        return float(result.read_text())
    finally:
        subprocess.run(["tmux", "-L", socket, "kill-server"], stderr=subprocess.DEVNULL)


# The opt-in forms, each beside the plain settings: (name, the lines added to SETTINGS).
FORM_SETTINGS = (
    ("plain (outputs 1-3 and the history)", b""),
    ("DATE FORMAT=YYYY-MM-DD", b"DATE FORMAT=YYYY-MM-DD\r\n"),
    ("DECIMAL MARK=,", b"DECIMAL MARK=,\r\n"),
    ("OUTPUT FILE4 added (ledger)", b"OUTPUT FILE4=PRICES.LDG\r\n"),
    ("OUTPUT FILE4 added (beancount)", b"OUTPUT FILE4=PRICES.LDG\r\nPRICE FORMAT=BEANCOUNT\r\n"),
    ("all four forms", b"DATE FORMAT=YYYY-MM-DD\r\nDECIMAL MARK=,\r\nOUTPUT FILE4=PRICES.LDG\r\n"),
)
FORM_OUTPUTS = OUTPUTS + ("PRICES.LDG",)


def forms_figures(tkrx, build, big, root, runs):
    """Each opt-in form against the plain settings on the same report, by turns in each round,
    and the run with all four forms against the write floor for the bytes it wrote."""
    spaces = []
    for n, (_, extra) in enumerate(FORM_SETTINGS):
        path = root / f"forms{n}"
        path.mkdir()
        os.link(big.path / "QUOTES.TXT", path / "QUOTES.TXT")
        (path / "TKRX.INI").write_bytes(SETTINGS + extra)
        spaces.append(path)

    def run_form(path):
        for name in FORM_OUTPUTS:
            (path / name).unlink(missing_ok=True)
        return timed([tkrx], path)

    run_form(spaces[-1])
    sources = root / "forms_sources"
    sources.mkdir()
    for name in FORM_OUTPUTS:
        shutil.copy(spaces[-1] / name, sources)
    seconds = [[] for _ in spaces]
    floor = []
    for _ in range(runs):
        for n, path in enumerate(spaces):
            seconds[n].append(run_form(path))
        floor.append(run_floor(build / "tkrx_write_floor", root,
                               [sources / name for name in FORM_OUTPUTS]))
    medians = [statistics.median(times) for times in seconds]
    floor_s = statistics.median(floor)
    print(f"The output forms on the same {big.lines:,} lines, median of {runs} runs by turns:")
    for (name, _), median in zip(FORM_SETTINGS, medians):
        print(f"  {name:36} {median:8.3f} s  {median / medians[0]:5.2f} x plain")
    print(f"  all four forms and the history: {medians[-1] / floor_s:.2f} x the write floor for "
          f"the same bytes ({floor_s:.3f} s; targets: dates 1.10, comma 1.05, output 4 1.35, "
          f"all 1.7)")


def median_of(runs, measure):
    return statistics.median(measure() for _ in range(runs))


HISTORY_ONLY = {mode: f"INPUT FILE=QUOTES.TXT\r\nHISTORY={mode}\r\n".encode()
                for mode in ("YES", "NEW")}


def grown_history(seed_history, target_bytes, path):
    """A history of about target_bytes made of one run's history lines, each copy with today's
    date moved one day back, so that its timed quotes are new lines and its dated ones repeats,
    as evenings of the same report give them."""
    day = datetime.date.today()
    today = day.strftime("%m/%d/%y").encode()
    with open(path, "wb") as history:
        written = 0
        while written < target_bytes:
            day -= datetime.timedelta(days=1)
            copy = seed_history.replace(b"," + today + b",",
                                        b"," + day.strftime("%m/%d/%y").encode() + b",")
            history.write(copy)
            written += len(copy)
    return path.stat().st_size


def prefix_of(history, size, path):
    """The first whole lines of a history, about size bytes."""
    with open(history, "rb") as source:
        data = source.read(size)
    path.write_bytes(data[:data.rfind(b"\n") + 1])
    return path


# magic, device, inode, covered end, ...: the bytes of CHISTORY.IDX's header.
INDEX_HEADER_BYTES = 56


def history_runs(tkrx, space, history, runs):
    """Median seconds and peak kilobytes of YES and NEW on the space's report, history only,
    beside a copy of history (none for an empty one), run in turns, and the seconds of NEW's
    first run, which builds the history's index. The index of the history is then kept: the
    history is cut back to its size after that first run and after each run, and the index's
    header put back (its slots past the covered end are ignored), outside the time."""
    target = space.path / "CHISTORY.TXT"
    index = space.path / "CHISTORY.IDX"
    index.unlink(missing_ok=True)
    size = 0
    first = None
    header = None
    if history:
        shutil.copy(history, target)
        (space.path / "TKRX.INI").write_bytes(HISTORY_ONLY["NEW"])
        first = timed([tkrx], space.path)
        size = target.stat().st_size
        header = index.read_bytes()[:INDEX_HEADER_BYTES]

    def put_back():
        os.truncate(target, size)
        (space.path / "CHISTORY.JNL").unlink(missing_ok=True)
        if header:
            with open(index, "r+b") as kept:
                kept.write(header)

    seconds = {"YES": [], "NEW": []}
    peaks = {}
    for _ in range(runs):
        for mode in seconds:
            (space.path / "TKRX.INI").write_bytes(HISTORY_ONLY[mode])
            if not history:
                target.unlink(missing_ok=True)
                index.unlink(missing_ok=True)
            seconds[mode].append(timed([tkrx], space.path))
            put_back()
    for mode in seconds:
        (space.path / "TKRX.INI").write_bytes(HISTORY_ONLY[mode])
        peaks[mode] = peak_kilobytes([str(tkrx)], space.path)
        put_back()
    (space.path / "TKRX.INI").write_bytes(SETTINGS)
    target.unlink(missing_ok=True)
    index.unlink(missing_ok=True)
    return {mode: statistics.median(times) for mode, times in seconds.items()}, peaks, first


def export_runs(tkrx, history, work, runs):
    """Median seconds and peak kilobytes of tkrx --export=csv and of the careful C export on one
    history, run in turns, and whether their bytes are the same."""
    folder = work / f"export{history.stat().st_size}"
    folder.mkdir(exist_ok=True)
    os.link(history, folder / "CHISTORY.TXT")
    commands = {"tkrx": [str(tkrx), "--export=csv"],
                "C": [str(BUILD / "tkrx_export_floor"), "CHISTORY.TXT"]}
    seconds = {name: [] for name in commands}
    for _ in range(runs):
        for name, command in commands.items():
            seconds[name].append(timed(command, folder))
    outputs = {name: subprocess.run(command, cwd=folder, stdin=subprocess.DEVNULL,
                                    capture_output=True).stdout
               for name, command in commands.items()}
    peaks = {name: peak_kilobytes(command, folder) for name, command in commands.items()}
    (folder / "CHISTORY.TXT").unlink()
    return ({name: statistics.median(times) for name, times in seconds.items()}, peaks,
            outputs["tkrx"] == outputs["C"])


def history_figures(tkrx, root, big, tiny, runs, history_bytes):
    """The history's figures: NEW against YES beside no history and a large one, and the
    export against the careful C export."""
    (big.path / "TKRX.INI").write_bytes(HISTORY_ONLY["YES"])
    big.run_tkrx(tkrx)
    seed = (big.path / "CHISTORY.TXT").read_bytes()
    (big.path / "TKRX.INI").write_bytes(SETTINGS)
    large = root / "large_history.txt"
    size = grown_history(seed, history_bytes, large)
    lines = seed.count(b"\n") * (size // len(seed))
    print(f"The history, history only, median of {runs} runs in turns; a large history of "
          f"{size / 1e6:,.0f} MB, about {lines:,} lines")
    print(f"  {'':44} {'YES s':>8} {'NEW s':>8} {'NEW/YES':>8} {'peak MiB':>17}")
    for name, space, history in ((f"{big.lines:,} quotes, no history", big, None),
                                 (f"{tiny.lines} quotes beside the large history", tiny, large),
                                 (f"{big.lines:,} quotes beside the large history", big, large)):
        seconds, peaks, first = history_runs(tkrx, space, history, runs)
        print(f"  {name:44} {seconds['YES']:8.3f} {seconds['NEW']:8.3f} "
              f"{seconds['NEW'] / seconds['YES']:8.2f} "
              f"{peaks['YES'] / 1024:7.1f} / {peaks['NEW'] / 1024:7.1f}")
        if first is not None and space is tiny:
            first_build = first
    print(f"  (targets: NEW/YES at most 1.2, NEW's peak at most 16 MiB above YES's)")
    one_read = median_of(runs, lambda: timed(["dd", f"if={large}", "of=/dev/null", "bs=1M"],
                                             root))
    print(f"  the index's first build beside the large history: {first_build:.3f} s, one read of "
          f"the history {one_read:.3f} s: {first_build / one_read:.2f} x (target at most 2)")
    print(f"  {'export, csv':44} {'tkrx s':>8} {'C s':>8} {'tkrx/C':>8} {'bytes a line':>17}")
    for megabytes in (10, 100, size // 1_000_000):
        history = prefix_of(large, megabytes * 1_000_000, root / f"history{megabytes}.txt")
        history_lines = history.read_bytes().count(b"\n")
        seconds, peaks, same = export_runs(tkrx, history, root, runs)
        print(f"  {f'{megabytes:,} MB, {history_lines:,} lines':44} {seconds['tkrx']:8.3f} "
              f"{seconds['C']:8.3f} {seconds['tkrx'] / seconds['C']:8.2f} "
              f"{peaks['tkrx'] * 1024 / history_lines:7.1f} / {peaks['C'] * 1024 / history_lines:7.1f}"
              f"{'' if same else '  (bytes differ)'}")
        history.unlink()
    print(f"  (targets: tkrx/C at most 1.2, tkrx's peak at most 24 bytes a history line)")
    large.unlink()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", type=pathlib.Path)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--lines", type=int, default=1_000_000)
    parser.add_argument("--history-mb", type=int, default=1000,
                        help="the size of the large history of the history's figures")
    args = parser.parse_args()
    global BUILD
    BUILD = build = args.build.resolve()
    tkrx = build / "tkrx"
    root = pathlib.Path(tempfile.mkdtemp(prefix="tkrx-bench-"))
    try:
        big = Workspace(root, build, args.lines)
        small = Workspace(root, build, 10_000)
        tiny = Workspace(root, build, 30)

        # The floor writes what TKRX wrote; each round measures all three in turn.
        big.run_tkrx(tkrx)
        sources = root / "floor_sources"
        sources.mkdir()
        for name in OUTPUTS:
            shutil.copy(big.path / name, sources)
        written = big.output_bytes()
        tkrx_times, floor_times, awk_times = [], [], []
        awk_quotes = 0
        for _ in range(args.runs):
            tkrx_times.append(big.run_tkrx(tkrx))
            floor_times.append(run_floor(build / "tkrx_write_floor", root,
                                         [sources / name for name in OUTPUTS]))
            seconds, awk_quotes = run_awk(root, big)
            awk_times.append(seconds)
        tkrx_s = statistics.median(tkrx_times)
        floor_s = statistics.median(floor_times)
        awk_s = statistics.median(awk_times)
        quotes = args.lines
        megabytes = big.input_bytes / 1e6

        print(f"{quotes:,} quote lines ({megabytes:.1f} MB in, {written / 1e6:.1f} MB out), "
              f"all outputs and the history, headless, median of {args.runs} runs")
        print(f"  {'':22} {'seconds':>8} {'quotes/s':>12} {'MB/s in':>9} {'x TKRX':>7}")
        rows = (("TKRX", tkrx_s, quotes, megabytes),
                ("write floor (64 KiB)", floor_s, quotes, None),
                ("mawk, layout A only", awk_s, awk_quotes, megabytes))
        for name, seconds, converted, read in rows:
            rate = f"{read / seconds:9.1f}" if read else f"{'-':>9}"
            print(f"  {name:22} {seconds:8.3f} {converted / seconds:12,.0f} {rate} "
                  f"{seconds / tkrx_s:7.2f}")
        print(f"  TKRX takes {tkrx_s / floor_s:.2f} x the floor's time (target: at most 2); "
              f"mawk takes {awk_s / tkrx_s:.1f} x TKRX's time, "
              f"{(awk_s / awk_quotes) / (tkrx_s / quotes):.1f} x per quote (target: at least 10)")

        big_peak = big.peak_of_tkrx(tkrx)
        small_peak = small.peak_of_tkrx(tkrx)
        print(f"Peak memory: {big_peak / 1024:.1f} MiB at {quotes:,} lines, "
              f"{small_peak / 1024:.1f} MiB at 10,000 lines")

        rounds = 40 * args.runs
        start = start_to_exit(tkrx, tiny, root, rounds)
        print(f"30 quote lines, start to exit, median of {rounds} runs in turns: "
              f"TKRX {start['tkrx'] * 1000:.2f} ms, /bin/true {start['true'] * 1000:.2f} ms, "
              f"mawk (layout A) {start['mawk'] * 1000:.2f} ms")
        print(f"  TKRX takes {start['tkrx'] / start['true']:.2f} x /bin/true's time "
              f"(target: at most 2); mawk takes {start['mawk'] / start['tkrx']:.2f} x TKRX's "
              f"(target: above 1)")

        forms_figures(tkrx, build, big, root, args.runs)

        # The big report, so that the drawing of every quote outweighs the terminal's set-up.
        headless_s = median_of(args.runs, lambda: big.run_tkrx(tkrx))
        window_s = median_of(args.runs, lambda: on_terminal(tkrx, big))
        print(f"{quotes:,} quote lines: {headless_s:.3f} s headless, {window_s:.3f} s in a tmux "
              f"window of 80 x 25: {window_s / headless_s:.2f} x (target: at most 1.2)")

        history_figures(tkrx, root, big, tiny, args.runs, args.history_mb * 1_000_000)

        chart_figures(build, root, args.runs)
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
