"""A private tmux server for end-to-end tests of the program in a real terminal."""

import os
import re
import signal
import subprocess
import time
import uuid

SGR = re.compile(r"\x1b\[([0-9;]*)m")


class Cell:
    __slots__ = ("char", "fg", "bg", "bold", "blink", "reverse")

    def __init__(self, char, fg, bg, bold, blink, reverse):
        self.char, self.fg, self.bg = char, fg, bg
        self.bold, self.blink, self.reverse = bold, blink, reverse


def parse_capture(text):
    """Rows of Cells from `capture-pane -p -e` output: SGR colours as 0-15 (None = default)."""
    rows = []
    fg = bg = None
    bold = blink = reverse = False
    for line in text.split("\n"):
        row = []
        at = 0
        while at < len(line):
            match = SGR.match(line, at)
            if not match:
                row.append(Cell(line[at], fg, bg, bold, blink, reverse))
                at += 1
                continue
            at = match.end()
            params = [int(p) if p else 0 for p in match.group(1).split(";")]
            i = 0
            while i < len(params):
                p = params[i]
                if p == 0:
                    fg = bg = None
                    bold = blink = reverse = False
                elif p == 1:
                    bold = True
                elif p == 22:
                    bold = False
                elif p == 5:
                    blink = True
                elif p == 25:
                    blink = False
                elif p == 7:
                    reverse = True
                elif p == 27:
                    reverse = False
                elif 30 <= p <= 37:
                    fg = p - 30
                elif 90 <= p <= 97:
                    fg = p - 90 + 8
                elif p == 39:
                    fg = None
                elif 40 <= p <= 47:
                    bg = p - 40
                elif 100 <= p <= 107:
                    bg = p - 100 + 8
                elif p == 49:
                    bg = None
                elif p in (38, 48) and i + 2 < len(params) and params[i + 1] == 5:
                    if p == 38:
                        fg = params[i + 2]
                    else:
                        bg = params[i + 2]
                    i += 2
                i += 1
        rows.append(row)
    return rows


def _stat_fields(pid):
    """The fields of /proc/PID/stat after the command name, or None once it is gone."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()
    except (OSError, IndexError):
        return None


def _process_parents():
    for name in os.listdir("/proc"):
        if name.isdigit():
            fields = _stat_fields(name)
            if fields:
                yield int(name), int(fields[1])


def _start_time(pid):
    fields = _stat_fields(pid)
    return fields[19] if fields else None


def _alive(process):
    """Whether the process still runs: the same start time (not a reused number), no zombie."""
    pid, start = process
    fields = _stat_fields(pid)
    return fields is not None and fields[19] == start and fields[0] != "Z"


class TmuxScreen:
    """One tmux server with one window of the given size, running a shell."""

    def __init__(self, width=80, height=25, env=None, shell="sh"):
        self.socket = "tkrx-" + uuid.uuid4().hex[:12]
        self.width, self.height = width, height
        environment = dict(os.environ, **(env or {}))
        environment.pop("TMUX", None)
        self._tmux("new-session", "-d", "-x", str(width), "-y", str(height), shell,
                   env=environment)
        self._tmux("set-option", "-g", "status", "off")

    def _tmux(self, *args, env=None):
        return subprocess.run(["tmux", "-L", self.socket, "-f", "/dev/null", *args],
                              capture_output=True, text=True, check=True, env=env).stdout

    def close(self, grace=10.0):
        """Ends the server and every program it ran: what the hang-up has not ended within
        the grace seconds is killed, so that no test leaves a program behind. Gives the
        processes it had to kill."""
        started = self.started_processes()
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], capture_output=True)
        deadline = time.monotonic() + grace
        while time.monotonic() < deadline and any(_alive(p) for p in started):
            time.sleep(0.05)
        killed = [p for p in started if _alive(p)]
        for pid, _ in killed:
            try:
                os.kill(pid, signal.SIGKILL)
            except OSError:
                pass
        return killed

    def started_processes(self):
        """The panes' shells and everything below them, each as (pid, start time)."""
        try:
            panes = self._tmux("list-panes", "-a", "-F", "#{pane_pid}").split()
        except subprocess.CalledProcessError:
            return []
        children = {}
        for pid, parent in _process_parents():
            children.setdefault(parent, []).append(pid)
        found = []
        waiting = [int(p) for p in panes]
        while waiting:
            pid = waiting.pop()
            start = _start_time(pid)
            if start is not None:
                found.append((pid, start))
            waiting.extend(children.get(pid, []))
        return found

    def type(self, text):
        self._tmux("send-keys", "-l", text)

    def keys(self, *names):
        self._tmux("send-keys", *names)

    def text(self):
        """The pane as plain lines, one per terminal row."""
        lines = self._tmux("capture-pane", "-p").split("\n")[: self.height]
        return lines + [""] * (self.height - len(lines))

    def resize(self, width, height):
        self._tmux("resize-window", "-x", str(width), "-y", str(height))
        self.width, self.height = width, height

    def scrollback(self):
        """Every line the pane holds, the scrollback first, trailing blank lines dropped."""
        return self._tmux("capture-pane", "-p", "-S", "-").rstrip("\n").split("\n")

    def pane(self, name):
        """A pane variable: cursor_flag, alternate_on, cursor_y, ..."""
        return self._tmux("display-message", "-p", "#{" + name + "}").strip()

    def cells(self):
        return parse_capture(self._tmux("capture-pane", "-p", "-e"))[: self.height]

    def wait_for(self, predicate, timeout=10.0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if predicate(self.text()):
                return self.text()
            time.sleep(0.05)
        raise AssertionError("screen never matched:\n" + "\n".join(self.text()))

    def run_shell(self, command):
        """Types a command and Enter at the shell prompt."""
        self.type(command)
        self.keys("Enter")

    def clear_in(self, path):
        """Goes to the directory and clears the screen; returns once the prompt is on row 1, so
        that the next command is typed there."""
        self.run_shell(f"cd {path} && clear")
        self.wait_for(lambda text: text[0].strip() in ("#", "$"))
