"""End-to-end: the install rules put the program, its help file, the manual page and the
documents in place, and the installed program runs from anywhere."""

import os
import pathlib
import shutil
import subprocess
import unittest

from tkrx_run import SOURCE, Scratch, crlf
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
                     "share/doc/tkrx/examples/QUOTES.TXT",
                     "share/bash-completion/completions/tkrx"):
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
                        "EXIT STATUS", "ENVIRONMENT", "EXAMPLES", "SEE ALSO"):
            self.assertIn("\n" + section + "\n", text)
        for word in ("--input=file", "LC_ALL", "LC_CTYPE", "LANG", "ZEPVID", "hledger(1)",
                     "ledger(1)", "libreoffice(1)"):
            self.assertIn(word, " ".join(text.split()))
        self.assertNotIn("bottom of the terminal", " ".join(text.split()))

    def test_manual_page_is_clean_for_mandoc(self):
        if shutil.which("mandoc") is None:
            self.skipTest("no mandoc")
        lint = subprocess.run(["mandoc", "-T", "lint", str(self.root / "share/man/man1/tkrx.1")],
                              capture_output=True, timeout=60)
        self.assertEqual((lint.returncode, lint.stdout + lint.stderr), (0, b""))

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


def complete(script, words, cwd):
    """What bash offers for the last of words (a "" for a new word), with the completion file
    sourced: the replies, one a line, then the options given to compopt."""
    quoted = " ".join("'" + word.replace("'", "'\\''") + "'" for word in words)
    program = (f"source '{script}'\n"
               # Outside of a completion compopt fails; record what it was asked, on a
               # stream of its own, as the file sends compopt's errors away.
               "exec 3>&2; compopt() { echo \"compopt $*\" >&3; }\n"
               f"COMP_WORDS=({quoted}); COMP_CWORD=$((${{#COMP_WORDS[@]}} - 1))\n"
               "_tkrx; printf '%s\\n' \"${COMPREPLY[@]}\"\n")
    result = subprocess.run(["bash", "--norc", "--noprofile", "-c", program], cwd=cwd,
                            capture_output=True, text=True, timeout=60)
    return [line for line in result.stdout.split("\n") if line], result.stderr


@unittest.skipUnless(BUILD, "needs the build tree under test (TKRX_BUILD)")
@unittest.skipUnless(shutil.which("bash"), "needs bash")
class CompletionTest(unittest.TestCase):
    """The bash completion: options, a directory after -C, a file after -i, a format after
    --export."""

    @classmethod
    def setUpClass(cls):
        cls.staging = Scratch()
        environment = dict(os.environ, DESTDIR=str(cls.staging.path))
        subprocess.run(["cmake", "--install", BUILD, "--prefix", "/usr"], env=environment,
                       check=True, capture_output=True, timeout=120)
        cls.share = cls.staging.path / "usr/share"
        cls.script = cls.share / "bash-completion/completions/tkrx"
        cls.work = Scratch()
        cls.work.write("quotes/TKRX.INI", b"")
        cls.work.write("qfile.txt", b"")
        (cls.work.path / "queue dir").mkdir()

    @classmethod
    def tearDownClass(cls):
        cls.staging.close()
        cls.work.close()

    def test_the_file_registers_the_function_for_tkrx(self):
        result = subprocess.run(["bash", "--norc", "--noprofile", "-c",
                                 f"source '{self.script}'; complete -p tkrx"],
                                capture_output=True, text=True, timeout=60)
        self.assertEqual(result.stdout, "complete -F _tkrx tkrx\n")

    def test_what_each_place_completes(self):
        cases = {
            ("tkrx", "--d"): (["--directory="], "compopt -o nospace"),
            ("tkrx", "-q", "--inp"): (["--input="], "compopt -o nospace"),
            ("tkrx", "-q", "--in"): (["--init", "--input="], ""),
            ("tkrx", "--che"): (["--check"], ""),
            ("tkrx", "--ch"): (["--chart=", "--check"], ""),
            ("tkrx", "--ver"): (["--verbose", "--version"], ""),
            ("tkrx", "-C", "q"): (["queue dir", "quotes"], "compopt -o filenames"),
            ("tkrx", "-C", ""): (["queue dir", "quotes"], "compopt -o filenames"),
            ("tkrx", "--directory", "=", ""): (["queue dir", "quotes"], "compopt -o filenames"),
            ("tkrx", "--directory", "=", "qu"): (["queue dir", "quotes"], "compopt -o filenames"),
            ("tkrx", "-i", "q"): (["qfile.txt", "queue dir", "quotes"], "compopt -o filenames"),
            ("tkrx", "--input", "=", "qf"): (["qfile.txt"], "compopt -o filenames"),
            ("tkrx", "-C", "quotes", "-"): (
                ["-C", "--directory=", "-i", "--input=", "-q", "--quiet", "-v", "--verbose",
                 "-h", "--help", "-V", "--version", "--export=", "--check", "--init",
                 "--chart=", "--svg=", "--height=", "--from=", "--to=", "--ticker="], ""),
            ("tkrx", "--exp"): (["--export="], "compopt -o nospace"),
            ("tkrx", "--export", "=", ""): (["csv", "ledger", "beancount", "json", "jsonl"], ""),
            ("tkrx", "--export", "=", "l"): (["ledger"], ""),
            ("tkrx", "--cha"): (["--chart="], "compopt -o nospace"),
            ("tkrx", "--chart=X", "--svg", "=", "qf"): (["qfile.txt"], "compopt -o filenames"),
            ("tkrx", "word", ""): ([], ""),
        }
        for words, (replies, options) in cases.items():
            with self.subTest(words):
                offered, asked = complete(self.script, words, self.work.path)
                self.assertEqual(sorted(offered), sorted(replies))
                self.assertEqual(asked.strip(), options)

    def test_bash_completion_loads_it_on_demand(self):
        loader = pathlib.Path("/usr/share/bash-completion/bash_completion")
        if not loader.is_file():
            self.skipTest("no bash-completion")
        program = (f"source {loader}\n"
                   "__load_completion tkrx && complete -p tkrx")
        environment = dict(os.environ, XDG_DATA_DIRS=str(self.share),
                           BASH_COMPLETION_USER_DIR=str(self.work.path / "none"))
        result = subprocess.run(["bash", "--norc", "--noprofile", "-c", program],
                                capture_output=True, text=True, timeout=60, env=environment)
        self.assertEqual(result.stdout, "complete -F _tkrx tkrx\n", result.stderr)


@unittest.skipUnless(BUILD, "needs the build tree under test (TKRX_BUILD)")
class UninstallTest(unittest.TestCase):
    """make uninstall takes away what make install put in place and says each, and run again
    says it has no record of an install."""

    def test_uninstall_twice_leaves_nothing_of_the_program(self):
        staging = Scratch()
        self.addCleanup(staging.close)
        environment = dict(os.environ, DESTDIR=str(staging.path))
        subprocess.run(["cmake", "--install", BUILD, "--prefix", "/usr/local"], env=environment,
                       check=True, capture_output=True, timeout=120)
        root = staging.path / "usr/local"
        (root / "share/doc/other").mkdir()
        (root / "share/doc/other/kept").write_bytes(b"")
        # The manifest is the build tree's, the one cmake --install just wrote.
        uninstall = ["make", "-s", "-C", str(SOURCE), "uninstall", f"RELEASE={BUILD}",
                     f"DESTDIR={staging.path}"]
        installed = sorted(str(path) for path in root.rglob("*") if path.is_file())
        # Another PREFIX than the last install's takes nothing away.
        elsewhere = subprocess.run(uninstall + ["PREFIX=/usr"], capture_output=True, timeout=120)
        self.assertNotEqual(elsewhere.returncode, 0)
        self.assertIn(b"the last make install went to /usr/local, not to /usr", elsewhere.stdout)
        self.assertEqual(sorted(str(path) for path in root.rglob("*") if path.is_file()),
                         installed)
        first = subprocess.run(uninstall, capture_output=True, timeout=120)
        self.assertEqual(first.returncode, 0, first.stderr)
        said = first.stdout.decode().splitlines()
        for path in installed:
            if "/other/" not in path:
                self.assertIn(f"removed {path}", said)
        self.assertIn(f"removed {root}/share/tkrx/", said)
        left = sorted(str(path.relative_to(root)) for path in root.rglob("*"))
        self.assertEqual([path for path in left if "tkrx" in path], [])
        self.assertIn("share/doc/other/kept", left, "what others put there stays")
        second = subprocess.run(uninstall, capture_output=True, timeout=120)
        self.assertEqual((second.returncode, second.stderr), (0, b""))
        self.assertIn(b"make uninstall: no record of an install: ", second.stdout)
        self.assertIn(b"install_manifest.txt is not there", second.stdout)


if __name__ == "__main__":
    unittest.main()
