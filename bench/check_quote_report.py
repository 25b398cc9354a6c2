"""Smoke test of the quote report generator: the same seed gives the same report, which holds
the asked number of quote lines, in both layouts, timed and dated, with inner blanks in some
tickers and lines that are not quotes between them."""

import subprocess
import sys


def report(generator, lines, seed):
    return subprocess.run([generator, str(lines), str(seed)], check=True,
                          capture_output=True).stdout


def layout_of(line):
    """A or B when the line is a quote line of that layout."""
    if len(line) < 2 or line[1] == " ":
        return None
    for name, points in (("A", (23, 33, 43)), ("B", (22, 32, 42))):
        if all(len(line) >= p and line[p - 1] == "." for p in points):
            return name
    return None


def main(generator):
    data = report(generator, 400, 7)
    assert data == report(generator, 400, 7), "same seed, different report"
    assert data != report(generator, 400, 8), "the seed changes nothing"
    assert data.endswith(b"\r\n") and data.count(b"\n") == data.count(b"\r\n")
    lines = data.decode("latin-1").split("\r\n")[:-1]
    quotes = [(layout_of(line), line) for line in lines if layout_of(line)]
    assert len(quotes) == 400, len(quotes)
    assert len(lines) > 400 + 3, "no lines that are not quotes"
    markers = {"A": 65, "B": 60}
    dated = [line for name, line in quotes if line[markers[name] - 1] == "/"]
    assert {name for name, _ in quotes} == {"A", "B"}
    assert 0 < len(dated) < len(quotes), "dated and timed quotes expected"
    assert any(" " in line[1:8].rstrip() for _, line in quotes), "no ticker with a blank"


if __name__ == "__main__":
    main(sys.argv[1])
