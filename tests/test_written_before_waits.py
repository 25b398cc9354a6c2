"""What the screen shows at a wait is on disk: the lines converted so far are written whole."""

import unittest

from test_terminal import EARLIER_OUTPUT
from tkrx_run import BINARY, Scratch
from tmux_screen import TmuxScreen
from write_faults import ALL_OUTPUTS, OUTPUT_NAMES, quote_report, torn_lines


def prompt_shown(text):
    return text[12][35:45] == "Ctrl-Break"


class StopPromptWriteTest(unittest.TestCase):
    def test_the_stop_prompt_finds_every_converted_line_on_disk(self):
        scratch = Scratch()
        self.addCleanup(scratch.close)
        scratch.settings(*ALL_OUTPUTS)
        scratch.write("QUOTES.TXT", quote_report(300000))
        tmux = TmuxScreen(80, 25)
        self.addCleanup(tmux.close)
        # The window's rows as the display's: the cursor on row 11 when the run starts.
        tmux.run_shell(f"cd {scratch.path} && clear && printf '\\n{EARLIER_OUTPUT}' && "
                       f"{BINARY}; printf 'status=%s' $?")
        tmux.wait_for(lambda text: " T0" in text[20], timeout=60)
        tmux.keys("C-c")
        text = tmux.wait_for(prompt_shown, timeout=60)
        shown = int(text[20].split()[1][1:])
        for name in OUTPUT_NAMES:
            data = scratch.read(name)
            self.assertEqual(torn_lines(data), 0, name)
            # The quote shown is converted after the poll that brought up the prompt.
            self.assertIn(len(data.splitlines()), (shown, shown + 1), name)
        tmux.keys("Escape")
        text = tmux.wait_for(lambda text: "status=" in text[24], timeout=60)
        self.assertTrue(text[24].startswith("status=0"), text[24])


if __name__ == "__main__":
    unittest.main()
