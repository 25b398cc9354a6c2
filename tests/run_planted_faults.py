"""make mutants: put each one-line fault of planted_faults.txt into a scratch copy of the tree,
build it, and run the tests its row names. A fault that no test catches is reported, and so is
a row whose text is no longer in its file: the table has to follow the code.

A row's own tests run first; when they pass, the whole unit suite (and the row's e2e tests) runs
too, so a fault caught only by another test is told apart from one that nothing catches."""

import argparse
import os
import pathlib
import shutil
import subprocess
import sys
import time

SOURCE = pathlib.Path(__file__).resolve().parents[1]
TABLE = SOURCE / "tests" / "planted_faults.txt"
FIELDS = ("fault", "file", "find", "put", "catch", "e2e")
REQUIRED = ("fault", "file", "find", "put", "catch")
# A planted fault may make a test wait for ever, or grow without end; that is caught, and takes no
# longer than this, nor more memory than the tests' own limit (CMakeLists.txt).
RUN_SECONDS = 300
MEMORY_LIMIT = "hard_rss_limit_mb=1024"


class Row:
    def __init__(self, number, fields):
        self.number = number
        self.fault = fields["fault"]
        self.file = fields["file"]
        self.find = fields["find"]
        self.put = fields["put"]
        self.catch = fields["catch"]
        self.e2e = fields.get("e2e", "").split()


def read_table(text):
    """The rows of the table: blocks of `key: value` lines, separated by blank lines; lines
    starting with # are comments."""
    rows, fields, start = [], {}, 0
    for number, line in enumerate(text.splitlines() + [""], 1):
        if line.startswith("#"):
            continue
        if not line.strip():
            if fields:
                missing = [key for key in REQUIRED if key not in fields]
                if missing:
                    raise ValueError(f"line {start}: no {', '.join(missing)}")
                rows.append(Row(start, fields))
                fields = {}
            continue
        key, sep, value = line.partition(": ")
        if not sep or key not in FIELDS or key in fields:
            raise ValueError(f"line {number}: expected one of {', '.join(FIELDS)}: {line!r}")
        if not fields:
            start = number
        fields[key] = value
    return rows


def sync_tree(scratch):
    """Makes scratch hold the tracked files and nothing else, rewriting only those that differ,
    so that the scratch build stays incremental."""
    listed = subprocess.run(["git", "ls-files", "-z"], cwd=SOURCE, check=True,
                            capture_output=True).stdout.decode().split("\0")
    names = set(filter(None, listed))
    for path in sorted(scratch.rglob("*"), reverse=True):
        name = str(path.relative_to(scratch))
        if path.is_file() and name not in names:
            path.unlink()
        elif path.is_dir() and not any(path.iterdir()):
            path.rmdir()
    for name in sorted(names):
        source, target = SOURCE / name, scratch / name
        if not source.is_file():
            continue
        data = source.read_bytes()
        if target.is_file() and target.read_bytes() == data:
            continue
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_bytes(data)
        shutil.copymode(source, target)


def run(command, cwd, log):
    """True when the command succeeds; a run past RUN_SECONDS counts as a failure."""
    asan = os.environ.get("ASAN_OPTIONS", "")
    env = dict(os.environ, ASAN_OPTIONS=f"{asan}:{MEMORY_LIMIT}".lstrip(":"))
    try:
        done = subprocess.run(command, cwd=cwd, stdout=log, stderr=subprocess.STDOUT,
                              timeout=RUN_SECONDS, env=env)
    except subprocess.TimeoutExpired:
        return False
    return done.returncode == 0


def unit_tests_pass(build, pattern, log):
    return run([str(build / "tkrx_unit_tests"), f"--gtest_filter={pattern}"], build, log)


def e2e_pass(build, names, log, jobs):
    if not names:
        return True
    pattern = "|".join(f"^e2e_{name}$" for name in names)
    return run(["ctest", "-R", pattern, "-j", str(jobs), "--output-on-failure"], build, log)


def try_row(row, scratch, build, log, jobs):
    """What the row's fault did: 'caught', 'caught elsewhere', 'missed', 'stale' or
    'no build'."""
    target = scratch / row.file
    if not target.is_file():
        return "stale"
    original = target.read_text()
    if original.count(row.find) != 1:
        return "stale"
    target.write_text(original.replace(row.find, row.put))
    try:
        if not run(["cmake", "--build", str(build), "-j", str(jobs)], build, log):
            return "no build"
        if not unit_tests_pass(build, row.catch, log):
            return "caught"
        if not unit_tests_pass(build, "*", log) or not e2e_pass(build, row.e2e, log, jobs):
            return "caught elsewhere"
        return "missed"
    finally:
        target.write_text(original)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=str(SOURCE / "build" / "mutants"),
                        help="where the scratch tree and its build live")
    parser.add_argument("--every", type=int, default=1,
                        help="try only every Nth row (a fixed sample)")
    parser.add_argument("--jobs", type=int, default=4)
    args = parser.parse_args()

    rows = read_table(TABLE.read_text())[:: args.every]
    work = pathlib.Path(args.build)
    scratch, build = work / "src", work / "build"
    scratch.mkdir(parents=True, exist_ok=True)
    sync_tree(scratch)
    if not (build / "build.ninja").is_file():
        subprocess.run(["cmake", "-S", str(scratch), "-B", str(build), "-G", "Ninja", "-Wno-dev",
                        "-DCMAKE_BUILD_TYPE=Debug", "-DTKRX_SANITIZE=ON"],
                       check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", str(build), "-j", str(args.jobs)], check=True,
                   stdout=subprocess.DEVNULL)

    bad = []
    for row in rows:
        started = time.monotonic()
        with open(work / f"row_{row.number}.log", "w") as log:
            outcome = try_row(row, scratch, build, log, args.jobs)
        seconds = time.monotonic() - started
        print(f"{outcome:16} {seconds:5.0f} s  line {row.number}: {row.fault}", flush=True)
        if outcome not in ("caught", "caught elsewhere"):
            bad.append(row)
    print(f"{len(rows) - len(bad)} of {len(rows)} planted faults caught")
    for row in bad:
        print(f"not caught or not planted: {TABLE.name} line {row.number}: {row.fault}"
              f" (log {work / f'row_{row.number}.log'})")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
