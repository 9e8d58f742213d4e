#!/usr/bin/env python3
"""The prompt as a person meets it: quorvane and carryover run on a terminal made by tmux, keys are
typed with send-keys and the screen is read with capture-pane.  Covers line editing, Tab
completion (window captions by any of their words, quoted; menu paths), the history kept from one
session to the next (each program its own), the question about changed files at "quit" and at
Ctrl-C, Ctrl-C at each kind of question and while a wait runs, Ctrl-D as a key (at the prompt, a question
and a dialog), Enter at a file dialog, a mistyped command that does not spoil the session's exit
status, and the terminal closing on a changed file, and the code database windows' unsaved text at "quit".

usage: run_prompt.py QUORVANE SOURCE_DIR WORK_DIR      (exit status 77: tmux is missing, skipped)
"""
import os
import pathlib
import shutil
import signal
import sqlite3
import subprocess
import sys
import time


class Terminal:
    def __init__(self, socket, folder, command, status_file):
        self.tmux = ["tmux", "-L", socket]
        self.folder = folder
        self.status_file = status_file
        status_file.unlink(missing_ok=True)
        subprocess.run(self.tmux + ["kill-server"], capture_output=True)
        subprocess.run(self.tmux + ["-f", "/dev/null", "new-session", "-d", "-x", "160", "-y", "50", "-c", str(folder),
                                    command], check=True)
        subprocess.run(self.tmux + ["set-option", "-g", "remain-on-exit", "on"], check=True)

    def screen(self):
        done = subprocess.run(self.tmux + ["capture-pane", "-p", "-S", "-200"], capture_output=True, text=True)
        return done.stdout

    def keys(self, *keys):
        subprocess.run(self.tmux + ["send-keys"] + list(keys), check=True)

    def type(self, text):
        subprocess.run(self.tmux + ["send-keys", "-l", text], check=True)

    def wait_for(self, text, timeout=60, count=1):
        end = time.time() + timeout
        while time.time() < end:
            screen = self.screen()
            if screen.count(text) >= count:
                return screen
            time.sleep(0.1)
        raise AssertionError(f"waited in vain for {text!r} ({count}); the screen:\n{self.screen()}")

    def exited(self, timeout=60):
        # tmux does not always learn a pane's exit status, so the wrapper the session runs in
        # writes it to a file once quorvane has ended.
        end = time.time() + timeout
        while time.time() < end:
            if self.status_file.exists() and self.status_file.read_text().strip():
                return int(self.status_file.read_text())
            time.sleep(0.1)
        raise AssertionError(f"quorvane did not end; the screen:\n{self.screen()}")

    def close(self):
        # The server leaves its socket behind when it ends (in the build's temporary folder, where
        # TMUX_TMPDIR points).
        socket = subprocess.run(self.tmux + ["display-message", "-p", "#{socket_path}"], capture_output=True,
                                text=True).stdout.strip()
        subprocess.run(self.tmux + ["kill-server"], capture_output=True)
        if socket:
            pathlib.Path(socket).unlink(missing_ok=True)


# Runs quorvane and writes its exit status (or minus the signal that ended it) to a file.  The
# wrapper itself ignores Ctrl-C, which the terminal sends to both; quorvane gets the default back.
WRAPPER = """
import signal, subprocess, sys
signal.signal(signal.SIGINT, signal.SIG_IGN)
done = subprocess.run(sys.argv[2:], preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))
open(sys.argv[1], "w").write(str(done.returncode))
"""


def session(quorvane, folder, env, name, args="--settings settings.ini StockList.vbp"):
    command = " ".join(f"{k}={v}" for k, v in env.items())
    wrapper = folder / "run-and-tell.py"
    wrapper.write_text(WRAPPER)
    status = folder / f"status-{name}"
    # A short name: a socket's path (the build's temporary folder, where TMUX_TMPDIR points, then
    # tmux-UID/ and this name) must fit in 107 bytes.
    return Terminal(f"qv-{os.getpid()}-{name}", folder,
                    f"env {command} {sys.executable} {wrapper} {status} {quorvane} {args}", status)


def wait_in_file(path, text, count=1, timeout=60):
    """What a session writes to a file once it holds `text` (`count` times)."""
    end = time.time() + timeout
    while time.time() < end:
        written = path.read_text() if path.exists() else ""
        if written.count(text) >= count:
            return written
        time.sleep(0.1)
    raise AssertionError(f"waited in vain for {text!r} ({count}) in {path}:\n{path.read_text() if path.exists() else ''}")


def program_pid(t):
    """The program's own process: the child of the wrapper the terminal runs."""
    pane = subprocess.run(t.tmux + ["list-panes", "-F", "#{pane_pid}"], capture_output=True, text=True,
                          check=True).stdout.split()[0]
    return int(pathlib.Path(f"/proc/{pane}/task/{pane}/children").read_text().split()[0])


def main():
    if shutil.which("tmux") is None:
        print("tmux is not installed: the prompt test is skipped")
        return 77
    quorvane, source, work = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    shutil.rmtree(work, ignore_errors=True)
    shutil.copytree(source / "examples" / "StockList", work)
    env = {"HOME": work / "home", "XDG_DATA_HOME": work / "data", "XDG_STATE_HOME": work / "state",
           "XDG_CONFIG_HOME": work / "config", "TERM": "xterm", "INPUTRC": "/dev/null"}
    before = (work / "modMain.bas").read_bytes()
    (work / "other stock").mkdir()
    (work / "other stock" / "Other.vbp").write_bytes(b'Type=Exe\r\nModule=Odd; Odd.bas\r\nName="Other"\r\n')
    (work / "other stock" / "Odd.bas").write_bytes(b'Attribute VB_Name = "Odd"\r\n')

    # First session: completion, editing, then quit with a changed file, answered No.
    t = session(quorvane, work, env, "one")
    try:
        t.wait_for("quorvane>")
        t.type("sh")
        t.keys("Tab")
        t.type(" proj")
        t.keys("Tab", "Enter")
        t.wait_for("StockList (StockList.vbp)  [active]")
        # A mistyped command is reported and the prompt goes on; the session still ends well.
        t.type("shwo windows")
        t.keys("Enter")
        t.wait_for('unknown command "shwo"')
        # A menu path completes after "menu", a caption by any of its words after "show window".
        t.type('menu "Quorvane > Proj')
        t.keys("Tab", "Enter")
        t.type('show window "Project Ex')
        t.keys("Tab", "Enter")
        t.wait_for("Quorvane - Project Explorer  [tool window, shown, floating]")
        t.type("show windows")
        t.keys("Enter")
        t.wait_for("Quorvane - Project Explorer  [tool window, shown, floating]", count=2)
        # Where a file goes, Tab completes a path: a folder (its quote left open and no blank after
        # it, to go on in), then a project file in it, not the module beside it nor a component's name.
        t.type("open oth")
        t.keys("Tab")
        t.wait_for('quorvane> open "other stock/')
        t.type("O")
        t.keys("Tab", "Enter")
        t.type("show project")
        t.keys("Enter")
        t.wait_for("Other (Other.vbp)")
        t.type("echo helo wrld")
        t.keys("Left", "Left", "Left", "o", "C-a", "Right", "Right", "Right", "Right", "Right", "Right", "Right", "l",
               "Enter")
        t.wait_for("hello world")
        t.type("code modM")
        t.keys("Tab")
        t.type(" 1 1")
        t.keys("Enter")
        t.type("type \"' typed at the prompt\"")
        t.keys("Enter")
        t.type("quit")
        t.keys("Enter")
        screen = t.wait_for("answer (Yes/No/Cancel)?")
        assert "Save changes to the following files?" in screen, screen
        assert str(work / "modMain.bas") in screen, screen
        t.type("n")
        t.keys("Enter")
        status = t.exited()
        assert status == 0, f"status {status}\n{t.screen()}"
    finally:
        t.close()
    assert (work / "modMain.bas").read_bytes() == before, "No must leave the file as it was"

    # Second session: the history of the first one is there; window captions complete, quoted;
    # Ctrl-C drops the line being typed and asks about changed files as "quit" does.
    t = session(quorvane, work, env, "two")
    try:
        t.wait_for("quorvane>")
        t.keys("Up", "Up", "Up", "Up")
        t.keys("Enter")
        t.wait_for("\nhello world\n")
        t.type("code modMain 1 1")
        t.keys("Enter")
        t.type('show window "StockList - modM')
        t.keys("Tab", "Enter")
        t.wait_for("StockList - modMain (Code)  [code window")
        t.type("focus Proj")
        t.keys("Tab", "Enter")
        t.wait_for('> focus "Project - StockList"\n')
        t.type("code modMain 1 1")
        t.keys("Enter")
        t.type("type \"' typed at the prompt\"")
        t.keys("Enter")
        # Ctrl-C drops what the line editor holds; pressed before the editor has read the typed
        # text (the previous command still finishing), the terminal itself would drop it first.
        t.type("echo dropped")
        t.wait_for("quorvane> echo dropped")
        t.keys("C-c")
        screen = t.wait_for("answer (Yes/No/Cancel)?")
        assert "Save changes to the following files?" in screen, screen
        assert "echo dropped^C" in screen and "\ndropped\n" not in screen, screen
        # Ctrl-C at the question is its Cancel: the prompt stays.
        t.keys("C-c")
        t.wait_for("  -> Cancel")
        t.type("echo still here")
        t.keys("Enter")
        t.wait_for("\nstill here\n")
        # Ctrl-C while a command runs stops the command, not the program.
        t.type("wait 1h")
        t.keys("Enter")
        time.sleep(0.5)
        t.keys("C-c")
        t.wait_for("the wait was stopped by Ctrl-C")
        t.type("echo after the wait")
        t.keys("Enter")
        # At the prompt, not while the echo still runs (a press then would be the echo's).
        t.wait_for("\nafter the wait\nquorvane>")
        t.keys("C-c")
        t.wait_for("answer (Yes/No/Cancel)?", count=2)
        t.type("n")
        t.keys("Enter")
        status = t.exited()
        # The stopped wait was reported at the prompt; the session ended as the user asked.
        assert status == 0, f"status {status}\n{t.screen()}"
    finally:
        t.close()
    assert (work / "modMain.bas").read_bytes() == before, "No must leave the file as it was"

    # Third session: Ctrl-C in a dialog is Esc, and Enter at a file dialog takes the proposed name.
    t = session(quorvane, work, env, "three")
    try:
        t.wait_for("quorvane>")
        t.type("code modMain 1 1")
        t.keys("Enter")
        t.type('menu "Quorvane > Insert Error Handlers/Line Numbers"')
        t.keys("Enter")
        t.wait_for("FEHInsert>")
        t.keys("C-c")
        t.wait_for("Dialog FEHInsert closed")
        t.type("echo after the dialog")
        t.keys("Enter")
        t.wait_for("\nafter the dialog\n")
        t.type("add module")
        t.keys("Enter")
        t.type("save component Module1")
        t.keys("Enter")
        t.wait_for('file name (Enter takes "Module1.bas"')
        t.keys("Enter")
        t.wait_for("  -> Module1.bas")
        t.type("quit")
        t.keys("Enter")
        t.wait_for("answer (Yes/No/Cancel)?")
        t.type("n")
        t.keys("Enter")
        status = t.exited()
        assert status == 0, f"status {status}\n{t.screen()}"
    finally:
        t.close()
    assert (work / "Module1.bas").exists(), "Enter at the file dialog saves under the proposed name"
    assert (work / "modMain.bas").read_bytes() == before, "the dialog left by Ctrl-C changes nothing"

    # Fourth session: Ctrl-D is a key like any other at a terminal: at the prompt it is "quit" (whose
    # Cancel stays), at a question that question's Cancel, at a dialog's step prompt its Esc; also
    # when it is typed ahead, while a command still runs (the terminal's own line mode would take it
    # for the end of the input).
    t = session(quorvane, work, env, "four")
    try:
        t.wait_for("quorvane>")
        t.type("code modMain 1 1")
        t.keys("Enter")
        t.type("type \"' typed before Ctrl-D\"")
        t.keys("Enter")
        t.type("wait 1s")
        t.keys("Enter")
        t.keys("C-d")
        screen = t.wait_for("answer (Yes/No/Cancel)?")
        assert "Save changes to the following files?" in screen, screen
        t.keys("C-d")
        t.wait_for("  -> Cancel")
        t.type("echo still here")
        t.keys("Enter")
        t.wait_for("\nstill here\n")
        t.type('menu "Quorvane > Insert Error Handlers/Line Numbers"')
        t.keys("Enter")
        t.wait_for("FEHInsert>")
        t.keys("C-d")
        t.wait_for("Dialog FEHInsert closed")
        t.type("echo after the dialog")
        t.keys("Enter")
        t.wait_for("\nafter the dialog\n")
        assert "Not saved" not in t.screen(), t.screen()
        t.type("quit")
        t.keys("Enter")
        t.wait_for("answer (Yes/No/Cancel)?", count=2)
        t.type("n")
        t.keys("Enter")
        status = t.exited()
        assert status == 0, f"status {status}\n{t.screen()}"
    finally:
        t.close()
    assert (work / "modMain.bas").read_bytes() == before, "Ctrl-D must not save"

    # Sixth session: with the output going to a file there is no line editing, and Ctrl-D is still a
    # key: at the prompt it asks as "quit" does, at the question it is Cancel, and the prompt stays.
    output = work / "session-six.txt"
    t = session(quorvane, work, env, "six", f"--settings settings.ini StockList.vbp > {output}")
    try:
        wait_in_file(output, "quorvane>")
        t.type("code modMain 1 1")
        t.keys("Enter")
        t.type("type \"' typed before Ctrl-D\"")
        t.keys("Enter")
        t.keys("C-d")
        text = wait_in_file(output, "answer (Yes/No/Cancel)?")
        assert "Save changes to the following files?" in text, text
        t.keys("C-d")
        wait_in_file(output, "  -> Cancel")
        t.type("echo still here")
        t.keys("Enter")
        wait_in_file(output, "> still here\n")
        t.type("quit")
        t.keys("Enter")
        wait_in_file(output, "answer (Yes/No/Cancel)?", count=2)
        t.type("n")
        t.keys("Enter")
        status = t.exited()
        assert status == 0, f"status {status}\n{output.read_text()}"
        assert "Not saved" not in output.read_text(), output.read_text()
    finally:
        t.close()
    assert (work / "modMain.bas").read_bytes() == before, "Ctrl-D must not save"

    # Fifth session: the terminal closes (SIGHUP) with a changed file: its text is kept as a recovery
    # copy beside it, the file itself stays as it was, and the status is the signal's.
    t = session(quorvane, work, env, "five")
    try:
        t.wait_for("quorvane>")
        t.type("code modMain 1 1")
        t.keys("Enter")
        t.type("type \"' typed before the terminal closed\"")
        t.keys("Enter")
        t.type("echo typed")
        t.keys("Enter")
        t.wait_for("\ntyped\n")
        os.kill(program_pid(t), signal.SIGHUP)
        status = t.exited()
        assert status == 128 + signal.SIGHUP, f"status {status}\n{t.screen()}"
        assert "modMain.bas.recovered" in t.screen(), t.screen()
    finally:
        t.close()
    assert (work / "modMain.bas").read_bytes() == before, "the recovery copy never replaces the file"
    copy = work / "modMain.bas.recovered"
    assert "' typed before the terminal closed" in copy.read_text(encoding="latin-1")
    copy.unlink()

    # Seventh session: text typed into the code database and macro windows is asked about at "quit"
    # as a changed file is; a command typed at the question is told that the question comes first;
    # Yes stores the text in the code database.
    t = session(quorvane, work, env, "seven")
    try:
        t.wait_for("quorvane>")
        for line in ('menu "Quorvane > Code Database Manager"', 'focus "Code Database Manager" TreeView1',
                     "key Ctrl+F", "type Loops", "key Enter Ctrl+N", 'type "For each"', "key Enter Tab",
                     'type "For i = 1 To 10"', 'menu "Quorvane > Macrodefinitions Manager"',
                     'click "Macrodefinitions Manager" lstHotKeys Ctrl+Alt+D',
                     'click "Macrodefinitions Manager" txtCode', "key End Shift+Home", 'type "Debug.Print 1"',
                     "echo typed"):
            t.type(line)
            t.keys("Enter")
        t.wait_for("\ntyped\n")
        t.type("quit")
        t.keys("Enter")
        screen = t.wait_for("answer (Yes/No/Cancel)?")
        assert "Code Database Manager: the code piece Loops\\For each" in screen, screen
        assert "Macrodefinitions Manager: the macro of Ctrl+Alt+D" in screen, screen
        t.type("show windows")
        t.keys("Enter")
        t.wait_for("the question must be answered first: the box has Yes/No/Cancel")
        t.type("y")
        t.keys("Enter")
        status = t.exited()
        assert status == 0, f"status {status}\n{t.screen()}"
    finally:
        t.close()
    database = sqlite3.connect(f"file:{work / 'data' / 'quorvane' / 'Ziruduzoda.dov'}?mode=ro", uri=True)
    pieces = database.execute("SELECT Name, Code FROM CodeChunks").fetchall()
    macros = database.execute("SELECT Code FROM MacroDefs WHERE Code <> ''").fetchall()
    database.close()
    assert pieces == [("For each", "For i = 1 To 10")] and macros == [("Debug.Print 1",)], (pieces, macros)

    # carryover has the same prompt: editing keys, completion, its own history, help.
    carryover = pathlib.Path(quorvane).with_name("carryover")
    done = subprocess.run([str(carryover), "--version"], capture_output=True, text=True)
    assert done.returncode == 0 and done.stdout.startswith("carryover "), done
    for name in ("carryover-one", "carryover-two"):
        t = session(carryover, work, env, name, "--settings settings.ini")
        try:
            t.wait_for("carryover>")
            if name == "carryover-one":
                t.type("hlep")
                t.keys("Enter")
                t.wait_for('unknown command "hlep" ("help" lists them)')
                t.keys("C-l")
                t.type("ech")
                t.keys("Tab")
                t.type("from the history")
                t.keys("Enter")
                t.wait_for("\nfrom the history\n")
            else:
                t.keys("Up", "Up", "Enter")  # past the last session's "quit"
                t.wait_for("\nfrom the history\n")
                t.type("help")
                t.keys("Enter")
                screen = t.wait_for("  quit ")
                assert "  answer " in screen and "  echo " in screen, screen
            assert "not a dialog step" not in t.screen() and "^[" not in t.screen(), t.screen()
            t.type("quit")
            t.keys("Enter")
            status = t.exited()
            assert status == 0, f"status {status}\n{t.screen()}"
        finally:
            t.close()
    history = (work / "state" / "carryover" / "history").read_text()
    assert "from the history" in history and "code modMain" not in history, history
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except AssertionError as e:
        print(e)
        sys.exit(1)
