"""End-to-end: the install rules put the program, its help file, the manual page and the
documents in place, and the installed program runs from anywhere."""

import os
import pathlib
import shutil
import subprocess
import unittest

from tkrx_run import Scratch, crlf
from tmux_screen import TmuxScreen

BUILD = os.environ.get("TKRX_BUILD")


@unittest.skipUnless(BUILD, "needs the build tree under test (TKRX_BUILD)")
class InstallTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.staging = Scratch()
        cls.prefix = pathlib.Path("/opt/tkrx-test")
        environment = dict(os.environ, DESTDIR=str(cls.staging.path))
        subprocess.run(["cmake", "--install", BUILD, "--prefix", str(cls.prefix)],
                       env=environment, check=True, capture_output=True, timeout=120)
        cls.root = cls.staging.path / cls.prefix.relative_to("/")

    @classmethod
    def tearDownClass(cls):
        cls.staging.close()

    def test_the_parts_are_where_make_install_promises(self):
        for part in ("bin/tkrx", "share/tkrx/TKRX.HLP", "share/man/man1/tkrx.1",
                     "share/doc/tkrx/README.md", "share/doc/tkrx/examples/TKRX.INI",
                     "share/doc/tkrx/examples/QUOTES.TXT"):
            with self.subTest(part):
                self.assertTrue((self.root / part).is_file())
        self.assertTrue(os.access(self.root / "bin/tkrx", os.X_OK))

    def test_installed_program_answers_help_and_converts_the_example_elsewhere(self):
        program = str(self.root / "bin/tkrx")
        scratch = Scratch()
        self.addCleanup(scratch.close)
        result = scratch.run("--help", binary=program)
        self.assertEqual(result.returncode, 0)
        self.assertTrue(result.stdout.startswith(b"Usage: tkrx"), result.stdout)

        (scratch.path / "quotes").mkdir()
        for name in ("TKRX.INI", "QUOTES.TXT"):
            shutil.copy(self.root / "share/doc/tkrx/examples" / name, scratch.path / "quotes")
        result = scratch.run("-v", "-C", "quotes", binary=program)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr, b"tkrx: 8 quotes written to PRICES.PRN, QUOTES.CSV, "
                                        b"METASTK.TXT and CHISTORY.TXT\n")
        self.assertEqual(scratch.read("quotes/PRICES.PRN").count(b"\r\n"), 8)

    def test_manual_page_renders_without_a_warning(self):
        page = str(self.root / "share/man/man1/tkrx.1")
        groff = subprocess.run(["groff", "-ww", "-z", "-man", page], capture_output=True,
                               timeout=60)
        self.assertEqual((groff.returncode, groff.stderr), (0, b""))
        if shutil.which("man") is None:
            self.skipTest("no man")
        shown = subprocess.run(["man", "-l", page], capture_output=True, timeout=60,
                               env=dict(os.environ, MANWIDTH="80", MANPAGER="cat", PAGER="cat"))
        self.assertEqual((shown.returncode, shown.stderr), (0, b""))
        text = shown.stdout.decode()
        for section in ("NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "SETTINGS", "FILES",
                        "EXIT STATUS", "ENVIRONMENT", "EXAMPLES"):
            self.assertIn("\n" + section + "\n", text)

    def test_installed_program_finds_its_help_from_anywhere(self):
        scratch = Scratch()
        self.addCleanup(scratch.close)
        scratch.write("quotes/TKRX.INI", crlf("INPUT FILE=QUOTES.TXT"))
        scratch.write("quotes/QUOTES.TXT", crlf("only a header"))
        tmux = TmuxScreen(80, 25)
        self.addCleanup(tmux.close)
        # Neither the current directory nor PATH leads to the help file.
        tmux.run_shell(f"cd {scratch.path} && PATH=/usr/bin:/bin {self.root}/bin/tkrx -C quotes")
        tmux.wait_for(lambda text: any("No stocks found" in line for line in text))
        tmux.keys("F1")
        tmux.wait_for(lambda text: "TKRX Help" in text[1], timeout=5)


if __name__ == "__main__":
    unittest.main()
