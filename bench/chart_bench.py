"""The chart's cost: tkrx --chart of one ticker from a 1 GB history against grep -F of the
ticker's lines in the same file, and the chart on a terminal from a 10 MB history.

run_bench.py calls chart_figures; alone:

    python3 bench/chart_bench.py BUILD_DIRECTORY [--runs N] [--megabytes N]
"""

import argparse
import os
import pathlib
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

TICKER = "IBM"


def history_in(root, build, megabytes):
    """A directory holding a made-up CHISTORY.TXT of that size, read once into the page cache."""
    directory = root / f"history{megabytes}"
    directory.mkdir()
    with open(directory / "CHISTORY.TXT", "wb") as history:
        subprocess.run([str(build / "tkrx_history_file"), str(megabytes)], stdout=history,
                       check=True)
    subprocess.run(["cat", "CHISTORY.TXT"], cwd=directory, stdout=subprocess.DEVNULL, check=True)
    return directory


def seconds_of(command, cwd, env=None):
    """Wall seconds of one run, its standard output into a file (grep quits at its first line
    when it writes to /dev/null)."""
    with open(cwd / "out", "wb") as out:
        start = time.perf_counter()
        subprocess.run(command, cwd=cwd, stdin=subprocess.DEVNULL, stdout=out,
                       stderr=subprocess.DEVNULL, env=env)
        return time.perf_counter() - start


def on_terminal(tkrx, directory, timeout=120):
    """Seconds from start to exit of the chart in a tmux window of 80 x 25, timed inside it."""
    socket = f"tkrx-chart-bench-{os.getpid()}"
    result = directory / "terminal_seconds"
    result.unlink(missing_ok=True)
    timer = ("import subprocess, sys, time; start = time.perf_counter(); "
             f"subprocess.run([{str(tkrx)!r}, '--chart={TICKER}'], stderr=subprocess.DEVNULL); "
             f"open({str(result)!r}, 'w').write(str(time.perf_counter() - start))")
    subprocess.run(["tmux", "-L", socket, "-f", "/dev/null", "new-session", "-d", "-x", "80",
                    "-y", "25", "-c", str(directory), sys.executable, "-c", timer], check=True)
    try:
        deadline = time.monotonic() + timeout
        while not result.exists() or not result.read_text():
            if time.monotonic() > deadline:
                raise RuntimeError("the chart on the terminal did not end")
            time.sleep(0.02)
        return float(result.read_text())
    finally:
        subprocess.run(["tmux", "-L", socket, "kill-server"], stderr=subprocess.DEVNULL)


def chart_figures(build, root, runs, megabytes=1000):
    """Prints the chart's section of the figures."""
    tkrx = build / "tkrx"
    big = history_in(root, build, megabytes)
    env = dict(os.environ, COLUMNS="80")
    grep_runs, chart_runs = [], []
    for _ in range(runs):
        grep_runs.append(seconds_of(["grep", "-F", f'"{TICKER}",', "CHISTORY.TXT"], big))
        chart_runs.append(seconds_of([str(tkrx), f"--chart={TICKER}"], big, env))
    grep_s = statistics.median(grep_runs)
    chart_s = statistics.median(chart_runs)
    print(f"The chart of one ticker from a {megabytes} MB history, median of {runs} runs: "
          f"tkrx --chart {chart_s:.3f} s, grep -F {grep_s:.3f} s: {chart_s / grep_s:.2f} x "
          f"(target: at most 2)")
    shutil.rmtree(big, ignore_errors=True)

    small = history_in(root, build, 10)
    window_s = statistics.median(on_terminal(tkrx, small) for _ in range(runs))
    print(f"  from a 10 MB history on a tmux window of 80 x 25, start to exit: "
          f"{window_s * 1000:.1f} ms (target: at most 50)")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", type=pathlib.Path)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--megabytes", type=int, default=1000)
    args = parser.parse_args()
    root = pathlib.Path(tempfile.mkdtemp(prefix="tkrx-chart-bench-"))
    try:
        chart_figures(args.build.resolve(), root, args.runs, args.megabytes)
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
