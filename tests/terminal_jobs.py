"""The processes running in a tmux pane, for the job-control tests."""

import pathlib


def descendants(pid):
    """(pid, name, state) of every process below pid."""
    found = []
    pending = [pid]
    while pending:
        parent = pending.pop()
        for task in pathlib.Path(f"/proc/{parent}/task").glob("*"):
            try:
                children = (task / "children").read_text().split()
            except OSError:
                continue
            for child in map(int, children):
                pending.append(child)
                try:
                    stat = pathlib.Path(f"/proc/{child}/stat").read_text()
                except OSError:
                    continue
                name = stat[stat.index("(") + 1:stat.rindex(")")]
                state = stat[stat.rindex(")") + 2]
                found.append((child, name, state))
    return found


def program_states(tmux, name="tkrx"):
    """The states (R, S, T, ...) of the program's processes in the pane."""
    return [state for _, comm, state in descendants(int(tmux.pane("pane_pid"))) if comm == name]
