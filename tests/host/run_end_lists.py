#!/usr/bin/env python3
"""What each way out says of what it leaves, through the real paths, with quorvane as a child process
on two projects (a group never saved), a module typed into, a module added and never saved, and both
of Quorvane's windows changed: a code piece typed, a macro typed, another macro's check mark alone
switched on.  For each way out (a signal at the prompt or in a script, Ctrl-C typed once or twice
while a script runs, SIGINT from another program, a closed terminal) each thing is named once, under
a heading that says what became of it; each heading counts what it names; what a heading calls kept
has its copy.

usage: run_end_lists.py QUORVANE SOURCE_DIR WORK_DIR
"""
import fcntl
import os
import pathlib
import pty
import re
import shutil
import signal
import subprocess
import sys
import termios

from run_ways_out import Reader, environment, wait_until

OTHER_MODULE = b'Attribute VB_Name = "modOther"\r\nPublic Sub O()\r\nEnd Sub\r\n'
OTHER_VBP = b'Type=Exe\r\nModule=modOther; modOther.bas\r\nName="Other"\r\n'

SETUP = """code modMain 1 1
type "' typed before the end"
add module
rename component Module1 modNew
menu "Quorvane > Code Database Manager"
focus "Code Database Manager" TreeView1
key Ctrl+F
type Loops
key Enter Ctrl+N
type "For each"
key Enter Tab
type "For i = 1 To 10"
menu "Quorvane > Macrodefinitions Manager"
click "Macrodefinitions Manager" lstHotKeys Ctrl+Alt+D
click "Macrodefinitions Manager" txtCode
key End Shift+Home
type "Debug.Print 1"
wait 200ms
key Ctrl+S
focus "Macrodefinitions Manager" lstHotKeys
key Space
click "Macrodefinitions Manager" lstHotKeys Ctrl+Alt+E
click "Macrodefinitions Manager" txtCode
key End Shift+Home
type "Debug.Print 2"
"""

PIECE = "Code Database Manager: the code piece Loops\\For each"
TYPED_MACRO = "Macrodefinitions Manager: the macro of Ctrl+Alt+E"
CHECK_MARK = "Macrodefinitions Manager: the macro of Ctrl+Alt+D, switched on"


def two_projects(source, work):
    shutil.rmtree(work, ignore_errors=True)
    shutil.copytree(source / "examples" / "StockList", work / "StockList")
    (work / "Other").mkdir()
    (work / "Other" / "modOther.bas").write_bytes(OTHER_MODULE)
    (work / "Other" / "Other.vbp").write_bytes(OTHER_VBP)
    return [str(work / "StockList" / "StockList.vbp"), str(work / "Other" / "Other.vbp")]


class Child:
    """quorvane with a terminal of its own: at its prompt (`prompt`) or running a script from a pipe;
    standard error in a pipe, as `2>LOG`, so that what the end says is read also once the terminal
    is gone."""

    def __init__(self, quorvane, work, env, files, prompt):
        self.master, slave = pty.openpty()

        def controlling_terminal():
            os.setsid()
            fcntl.ioctl(slave, termios.TIOCSCTTY, 0)

        self.process = subprocess.Popen(
            [quorvane, "--settings", str(work / "settings.ini")] + ([] if prompt else ["--script", "-"]) + files,
            stdin=slave if prompt else subprocess.PIPE, stdout=slave, stderr=subprocess.PIPE, env=env, cwd=work,
            pass_fds=(slave,), preexec_fn=controlling_terminal)
        os.close(slave)
        # Read on this thread, between steps: a reader blocked in the terminal would hold it open
        # after close_terminal().
        os.set_blocking(self.master, False)
        self.text = ""
        self.err = Reader(self.process.stderr)
        self.prompt = prompt
        if prompt:
            wait_until("the prompt", lambda: self.has("quorvane> "), step=0.01)

    def has(self, text):
        try:
            while chunk := os.read(self.master, 65536):
                self.text += chunk.decode("utf-8", "replace")
        except (BlockingIOError, OSError):
            pass
        return text in self.text

    def run(self, script):
        """Runs `script` line by line at the prompt, or sends it down the pipe; returns once it ran."""
        if self.prompt:
            for line in script.splitlines():
                self.has("")
                prompts = self.text.count("quorvane> ")
                os.write(self.master, line.encode() + b"\r")
                wait_until(f"the prompt after {line!r}",
                           lambda: self.has("") and self.text.count("quorvane> ") > prompts, step=0.01)
        else:
            self.process.stdin.write((script + "echo ready\n").encode())
            self.process.stdin.flush()
            wait_until("the script to be ready", lambda: self.has("ready"), step=0.01)

    def press_ctrl_c(self):
        os.write(self.master, b"\x03")

    def close_terminal(self):
        os.close(self.master)
        self.master = None

    def finish(self):
        def ended():
            # Output the end writes is read as it comes: a full terminal would hold the program.
            if self.master is not None:
                self.has("")
            return self.process.poll() is not None

        try:
            wait_until("the program to end", ended, step=0.01)
            status = self.process.returncode
        finally:
            if self.process.poll() is None:
                self.process.kill()
        err = self.err.all()
        if self.master is not None:
            os.close(self.master)
        return status, err


def press_twice(child):
    child.press_ctrl_c()
    wait_until("the press to be taken", lambda: child.err.has("Ctrl-C: the script ends"))
    child.press_ctrl_c()


# How the run is left, whether at the prompt, how its end is asked for, what its end says, its status.
WAYS_OUT = [
    ("SIGTERM in a script", False, lambda c: c.process.send_signal(signal.SIGTERM), "ended by SIGTERM", 143),
    ("SIGHUP in a script", False, lambda c: c.process.send_signal(signal.SIGHUP),
     "ended by SIGHUP (the terminal was closed)", 129),
    ("kill -INT in a script", False, lambda c: c.process.send_signal(signal.SIGINT), "ended by Ctrl-C", 130),
    ("Ctrl-C in a script", False, Child.press_ctrl_c, "ended by Ctrl-C", 130),
    ("two Ctrl-C in a script", False, press_twice, "ended by Ctrl-C", 130),
    ("SIGTERM at the prompt", True, lambda c: c.process.send_signal(signal.SIGTERM), "ended by SIGTERM", 143),
    ("a closed terminal at the prompt", True, Child.close_terminal, "ended by SIGHUP (the terminal was closed)", 129),
    # The state folder cannot be made (a file has its name): what is kept there has no copy.
    ("SIGTERM, no state folder", False, lambda c: c.process.send_signal(signal.SIGTERM), "ended by SIGTERM", 143),
]


def end_lists(err, ended):
    """Each list the end tells: its heading and the things it names, each with the lines below it."""
    lists = []
    for line in err.splitlines():
        if line.startswith("quorvane: "):
            lists.append((line, [])) if line.startswith(f"quorvane: {ended}; ") else lists.append(None)
        elif lists and lists[-1] is not None and line.startswith("    "):
            lists[-1][1][-1][1].append(line.strip())
        elif lists and lists[-1] is not None and line.startswith("  "):
            lists[-1][1].append((line[2:], []))
    return [entry for entry in lists if entry is not None]


def check(how, err, ended, things, kept_text=True):
    lists = end_lists(err, ended)
    assert lists, f"{how}: the end tells nothing\n{err}"
    named = [name for _, items in lists for name, _ in items]
    for thing in things:
        assert named.count(thing) == 1, f"{how}: {thing!r} is named {named.count(thing)} times\n{err}"
    assert len(named) == len(things), f"{how}: named what did not change: {sorted(set(named) - set(things))}\n{err}"
    for heading, items in lists:
        count = re.search(r"\((\d+) (?:files?|changes?)[;:)]", heading)
        assert count and int(count.group(1)) == len(items), \
            f"{how}: the heading does not count the {len(items)} things it names\n{heading}\n{err}"
        kept = "kept as recovery copies" in heading
        for name, below in items:
            copies = [line[len("-> "):] for line in below if line.startswith("-> ")]
            if kept:
                assert len(copies) == 1 and pathlib.Path(copies[0]).is_file(), \
                    f"{how}: {name!r} is called kept, yet has no copy\n{err}"
            else:
                assert not copies, f"{how}: {name!r} has a copy, yet is not called kept\n{err}"
    heading_of = {name: heading for heading, items in lists for name, _ in items}
    for typed in (PIECE, TYPED_MACRO):
        assert ("kept as recovery copies" if kept_text else "no copy of them could be written") in heading_of[typed], \
            f"{how}: {typed!r} is told under {heading_of[typed]!r}\n{err}"
    # A check mark has no text a copy could hold: it is not called kept, and the user is told it is gone.
    mark = heading_of[CHECK_MARK]
    assert "kept" not in mark and "lost" in mark, f"{how}: the check mark is not told as lost\n{mark}"


def main():
    quorvane, source, work = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    for number, (how, prompt, end, ended, status) in enumerate(WAYS_OUT):
        folder = work / str(number)
        files = two_projects(source, folder)
        env = environment(folder)
        stateless = "no state folder" in how
        if stateless:
            pathlib.Path(env["XDG_STATE_HOME"]).write_text("mine")
        child = Child(quorvane, folder, env, files, prompt)
        child.run(SETUP)
        end(child)
        got, err = child.finish()
        assert got == status, f"{how}: status {got}\n{err}"
        stock = folder / "StockList"
        check(how, err, ended, [str(stock / "StockList.vbp"), str(stock / "modMain.bas"), "modNew (never saved)",
                                "Group1 (never saved)", PIECE, TYPED_MACRO, CHECK_MARK], not stateless)
        if stateless:
            assert pathlib.Path(env["XDG_STATE_HOME"]).read_text() == "mine", how
            continue
        macro = pathlib.Path(env["XDG_STATE_HOME"]) / "quorvane" / "recovered" / "macro Ctrl+Alt+E.recovered"
        assert macro.read_text(encoding="utf-8") == "Debug.Print 2", f"{how}: {macro}"
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except AssertionError as e:
        print(e)
        sys.exit(1)
