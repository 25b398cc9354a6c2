"""Runs under a limit on the address space, swept from too little to start the program at all
to enough for the whole example: every allocation that fails is either the start-up message
or run-time error 8 in the halt report, never an abort."""

import fcntl
import os
import resource
import select
import shutil
import struct
import subprocess
import termios
import time
import unittest

from tkrx_run import BINARY, EXAMPLES, NEEDS_SANITIZED_BUILD, SANITIZED, Scratch

# A sanitized program cannot run under such a limit at all (its shadow memory is larger).
PROGRAM = os.environ.get("TKRX_UNSANITIZED_BINARY", BINARY)
KIB = 1024
# From where the dynamic loader cannot map the libraries to where the example converts.
LIMITS = range(4 * 1024 * KIB, 12 * 1024 * KIB, 16 * KIB)
TERMINAL_LIMITS = range(4 * 1024 * KIB, 12 * 1024 * KIB, 48 * KIB)
NO_MEMORY = "Not enough memory to run"
HALT_REPORT = b"INSUFFICIENT MEMORY"
# What the C library says when it cannot even start the program: before any of its code.
LOADER_FAILURES = ("error while loading shared libraries", "cannot allocate TLS")


def limited(limit):
    def preexec():
        resource.setrlimit(resource.RLIMIT_AS, (limit, limit))
    return preexec


class LowMemoryTest(unittest.TestCase):
    def setUp(self):
        self.scratch = Scratch()
        self.addCleanup(self.scratch.close)
        for name in ("TKRX.INI", "QUOTES.TXT"):
            shutil.copy(EXAMPLES / name, self.scratch.path / name)

    # The limits are fitted to the unsanitized twin, linked as the sanitized build is: a
    # Release build, linked statically, goes from the loader's failure straight to the halt.
    @unittest.skipUnless(SANITIZED, NEEDS_SANITIZED_BUILD)
    def test_headless_runs_say_not_enough_memory_or_halt_with_error_8(self):
        seen = set()
        for limit in LIMITS:
            with self.subTest(limit_kib=limit // KIB):
                if self.scratch.exists("HALT.DMP"):
                    os.remove(self.scratch.path / "HALT.DMP")
                run = subprocess.run([PROGRAM], cwd=self.scratch.path, stdin=subprocess.DEVNULL,
                                     capture_output=True, timeout=60, preexec_fn=limited(limit))
                stderr = run.stderr.decode("latin-1")
                self.assertGreaterEqual(run.returncode, 0, f"killed by a signal: {stderr}")
                if any(failure in stderr for failure in LOADER_FAILURES):
                    continue
                if NO_MEMORY in stderr:
                    seen.add("start-up")
                    self.assertEqual(stderr, f"tkrx: {NO_MEMORY}\n")
                    self.assertEqual(run.returncode, 2)
                elif HALT_REPORT in run.stderr:
                    seen.add("halt")
                    self.assertIn("tkrx: ERROR CODE:8 INSUFFICIENT MEMORY", stderr)
                    self.assertEqual(run.returncode, 2)
                    self.assertIn(HALT_REPORT, self.scratch.read("HALT.DMP"))
                else:
                    seen.add("run")
                    self.assertEqual(run.returncode, 0, stderr)
        self.assertEqual(seen, {"start-up", "halt", "run"}, "the sweep missed a kind of run")

    def run_on_terminal(self, limit):
        """The program on a pseudo-terminal of 80 x 25 in a UTF-8 locale, a key typed before
        it starts. Returns its exit status, everything it sent, and whether the halt window
        waited for a key after the one typed ahead."""
        master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        os.write(master, b"x")

        def preexec():
            os.setsid()
            fcntl.ioctl(0, termios.TIOCSCTTY, 0)
            resource.setrlimit(resource.RLIMIT_AS, (limit, limit))

        environment = dict(os.environ, TERM="xterm", LANG="C.UTF-8", LC_ALL="C.UTF-8")
        environment.pop("NO_COLOR", None)
        program = subprocess.Popen([PROGRAM], cwd=self.scratch.path, stdin=slave, stdout=slave,
                                   stderr=slave, env=environment, preexec_fn=preexec)
        os.close(slave)
        sent = b""
        halt_seen = None
        waited = False
        answered = 0
        deadline = time.monotonic() + 60
        try:
            while time.monotonic() < deadline:
                ready, _, _ = select.select([master], [], [], 0.1)
                if ready:
                    try:
                        chunk = os.read(master, 65536)
                    except OSError:
                        chunk = b""
                    if not chunk and program.poll() is not None:
                        break
                    sent += chunk
                while sent.count(b"\x1b[6n") > answered:
                    os.write(master, b"\x1b[1;1R")
                    answered += 1
                if halt_seen is None and HALT_REPORT in sent:
                    halt_seen = time.monotonic()
                # The pause must still wait a second after the halt window came up.
                if halt_seen is not None and time.monotonic() - halt_seen > 1:
                    if program.poll() is None:
                        waited = True
                        os.write(master, b"y")
                    halt_seen = float("inf")
                if program.poll() is not None and not ready:
                    break
        finally:
            if program.poll() is None:
                program.kill()
            program.wait()
            os.close(master)
        return program.returncode, sent, waited

    def test_terminal_runs_keep_the_utf8_frame_and_the_halt_pause_waits(self):
        seen = set()
        for limit in TERMINAL_LIMITS:
            with self.subTest(limit_kib=limit // KIB):
                status, sent, waited = self.run_on_terminal(limit)
                self.assertGreaterEqual(status, 0, f"killed by a signal: {sent[-300:]!r}")
                text = sent.decode("utf-8", "replace")
                if any(failure in text for failure in LOADER_FAILURES):
                    continue
                if NO_MEMORY in text:
                    seen.add("start-up")
                    self.assertTrue(sent.replace(b"\r\r\n", b"\r\n").endswith(
                        f"\r\n{NO_MEMORY}\r\n".encode()), sent[-200:])
                    self.assertEqual(status, 255)
                    continue
                self.assertEqual(status, 255, sent[-300:])
                self.assertTrue("╔" in text and "+----" not in text,
                                "the frame is drawn as the UTF-8 terminal shows it")
                if HALT_REPORT in sent:
                    seen.add("halt")
                    self.assertTrue(waited, "the key typed before the halt ended its pause")
                else:
                    seen.add("run")
        self.assertEqual(seen, {"start-up", "halt", "run"}, "the sweep missed a kind of run")


if __name__ == "__main__":
    unittest.main()
