#!/usr/bin/env python3
"""quorvane told to end from outside, as a child process: SIGTERM (the system shutting down), SIGHUP
(its terminal closed) and SIGINT from another program (`kill -INT`, as Ctrl-C) while a script read
from a pipe waits for its next line.  The suite's
own state is stored as at a clean end (a new task reaches the companion file, the caret's member
the settings file), each changed file's text is kept as a recovery copy that leaves the user's file
as it was, the copies are named on standard error, the exit status is the signal's (128 + its number), and the next opening of the
project says on standard error that a copy exists and where: a copy of a module never saved too, kept in the state
folder, with the project file's copy naming it as a save would.  Text typed into the code database and macro windows
and not saved is kept the same way, in the state folder, and named again by every later start.

usage: run_signals.py QUORVANE SOURCE_DIR WORK_DIR
"""
import os
import pathlib
import shutil
import signal
import sqlite3
import subprocess
import sys
import time

EDIT = """menu "Quorvane > Task List"
focus "Task List"
answer dialog FTaskEdit set txtName Review ; set txtNote "Kept at the end" ; click cmdStart
key Enter
code modMain 1 1
type "' typed before the end"
key Down Down Down Down Down Down
echo ready
"""


def read_until(stream, text, timeout=60):
    """The output up to the line holding `text` (the stream is read line by line)."""
    seen = ""
    end = time.time() + timeout
    while time.time() < end:
        line = stream.readline()
        if not line:
            break
        seen += line
        if text in line:
            return seen
    raise AssertionError(f"waited in vain for {text!r}; the output:\n{seen}")


def end_by(quorvane, work, env, sig, script):
    """Runs `script` (ending in "echo ready") on a pipe, then sends `sig`; the status and standard error."""
    child = subprocess.Popen([quorvane, "--settings", str(work / "settings.ini"), "--script", "-",
                              str(work / "StockList.vbp")], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, env=env, text=True)
    try:
        child.stdin.write(script)
        child.stdin.flush()
        read_until(child.stdout, "ready")
        child.send_signal(sig)
        _, err = child.communicate(timeout=60)
    finally:
        if child.poll() is None:
            child.kill()
    return child.returncode, err


NEW_MODULE = """add module
rename component Module1 modNew
code modNew 1 1
type "' new module"
"""


def opening(quorvane, work, env):
    """An opening of the project that does nothing: its standard output and error."""
    done = subprocess.run([quorvane, "--settings", str(work / "settings.ini"), "--script", "-",
                           str(work / "StockList.vbp")], input="", capture_output=True, text=True, env=env)
    assert done.returncode == 0, done
    return done.stdout, done.stderr


def run(quorvane, work, env, sig):
    shutil.rmtree(work, ignore_errors=True)
    source = pathlib.Path(sys.argv[2])
    shutil.copytree(source / "examples" / "StockList", work)
    before = (work / "modMain.bas").read_bytes()
    status, err = end_by(quorvane, work, env, sig, EDIT)
    name = signal.Signals(sig).name
    assert status == 128 + sig, f"{name}: status {status}\n{err}"
    assert (work / "modMain.bas").read_bytes() == before, f"{name}: the user's file must stay as it was"
    copy = work / "modMain.bas.recovered"
    assert copy.exists(), f"{name}: no recovery copy\n{err}"
    assert "' typed before the end" in copy.read_text(encoding="latin-1"), copy.read_text(encoding="latin-1")
    assert str(work / "modMain.bas") in err and str(copy) in err, f"{name}: the copy is not named\n{err}"
    # Only the module changed: the project file holds what a save would write, and is neither named
    # nor counted among the files kept.
    assert "kept as recovery copies (1 file; " in err and str(work / "StockList.vbp") not in err, \
        f"{name}: the count is not the copies'\n{err}"
    assert "Kept at the end" in (work / "StockList.qvi").read_text(encoding="latin-1"), \
        f"{name}: the suite's state was not stored\n{err}"
    # What the settings store kept in memory (the member the caret went to) is in its file too.
    settings = (work / "settings.ini").read_text(encoding="utf-8")
    assert "CurrentHistItem=StockList/modMain/Main" in settings, f"{name}: the settings were not stored\n{settings}"

    if sig == signal.SIGHUP:
        return  # what follows does not depend on the signal
    # The next opening of the project tells of the copy, apart from what the run shows.
    out, told = opening(quorvane, work, env)
    assert f"  {copy} (of {work / 'modMain.bas'})" in told, told
    assert "recovered" not in out, out
    # The words fit the copy told of: what was not saved, put in its file's place once the project
    # is closed everywhere; nothing of modules that have no file.
    assert "it holds what a run that was ended could not save (its changes, not the old content)" in told, told
    assert "once no quorvane has the project open (end this one first), put it in the file's place" in told, told
    assert "module never saved" not in told, told

    # A second end keeps the first copy and makes another; a module never saved (added, then
    # renamed) is kept in the state folder, and the project file's copy lists it as a save would.
    first = copy.read_bytes()
    status, err = end_by(quorvane, work, env, sig, 'code modMain 1 1\ntype "\' second"\n' + NEW_MODULE + 'echo ready\n')
    assert status == 128 + sig, err
    assert copy.read_bytes() == first, "an earlier copy is never overwritten"
    assert "' second" in (work / "modMain.bas.recovered2").read_text(encoding="latin-1"), err
    state = pathlib.Path(env["XDG_STATE_HOME"]) / "quorvane" / "recovered"
    module = state / (str(work / "StockList.vbp").replace("/", "%") + "%modNew.recovered")
    assert "' new module" in module.read_text(encoding="latin-1"), err
    assert "modNew (never saved)" in err and str(module) in err, err
    assert "kept as recovery copies (3 files; " in err, f"modMain, modNew and the project file that lists it\n{err}"
    saved = work.parent / "saved"
    shutil.rmtree(saved, ignore_errors=True)
    shutil.copytree(source / "examples" / "StockList", saved)
    done = subprocess.run([quorvane, "--settings", str(saved / "settings.ini"), "--script", "-",
                           str(saved / "StockList.vbp")], input=f"answer file {saved / 'modNew.bas'}\n" + NEW_MODULE +
                          "save StockList\n", capture_output=True, text=True, env=env)
    assert done.returncode == 0, done
    project_copy = (work / "StockList.vbp.recovered").read_bytes()
    assert b"Module=modNew; modNew.bas\r\n" in project_copy, project_copy
    assert project_copy == (saved / "StockList.vbp").read_bytes(), "the project's copy is not what a save writes"

    # Every later opening names both copies.
    for _ in range(2):
        out, told = opening(quorvane, work, env)
        assert f"  {module} (of modNew (never saved))" in told, told
        assert f"  {work / 'StockList.vbp.recovered'} (of {work / 'StockList.vbp'})" in told, told
        assert "recovered" not in out, out
        assert "each holds what a run that was ended could not save" in told, told
        assert ("a module never saved has no file yet: once no quorvane has the project open, put its copy where "
                "the project file's copy lists it (mv COPY FILE), and that copy in the project file's place") in told, \
            told
        assert "`add`" not in told, told
        assert "put it in the file's place (mv COPY FILE)" in told, told

    # The way the words name: the module's copy where the project file's copy lists it, that copy in
    # the project file's place; the next opening has the module with what was typed into it.
    shutil.move(str(module), str(work / "modNew.bas"))
    shutil.move(str(work / "StockList.vbp.recovered"), str(work / "StockList.vbp"))
    done = subprocess.run([quorvane, "--settings", str(work / "settings.ini"), "--script", "-",
                           str(work / "StockList.vbp")], input="show code modNew\n", capture_output=True, text=True,
                          env=env)
    assert done.returncode == 0, done
    assert "' new module" in done.stdout, done
    assert str(module) not in done.stderr, done


WINDOWS = """menu "Quorvane > Code Database Manager"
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
echo ready
"""


def windows(quorvane, work, env, sig):
    """The code database window's unsaved piece and the macro window's unsaved macro at a signal."""
    shutil.rmtree(work, ignore_errors=True)
    shutil.copytree(pathlib.Path(sys.argv[2]) / "examples" / "StockList", work)
    env = dict(env, XDG_STATE_HOME=str(work / "state"), XDG_DATA_HOME=str(work / "data"))
    name = signal.Signals(sig).name
    status, err = end_by(quorvane, work, env, sig, WINDOWS)
    assert status == 128 + sig, f"{name}: status {status}\n{err}"
    state = work / "state" / "quorvane" / "recovered"
    piece = state / "code piece Loops - For each.recovered"
    macro = state / "macro Ctrl+Alt+D.recovered"
    assert piece.exists() and macro.exists(), f"{name}: no copies\n{err}"
    assert piece.read_text(encoding="utf-8") == "For i = 1 To 10", piece.read_text(encoding="utf-8")
    assert macro.read_text(encoding="utf-8") == "Debug.Print 1", macro.read_text(encoding="utf-8")
    for shown, copy in (("Code Database Manager: the code piece Loops\\For each", piece),
                        ("Macrodefinitions Manager: the macro of Ctrl+Alt+D", macro)):
        assert f"  {shown}\n    -> {copy}\n" in err, f"{name}: {shown} is not named with its copy\n{err}"
    # The database holds what was saved, never the text the user did not save.
    database = sqlite3.connect(f"file:{work / 'data' / 'quorvane' / 'Ziruduzoda.dov'}?mode=ro", uri=True)
    rows = database.execute("SELECT Code FROM CodeChunks UNION ALL SELECT Code FROM MacroDefs").fetchall()
    database.close()
    assert all(code in (None, "") for (code,) in rows), rows

    # Every later start names the copies; look-alikes of the user's are not taken for them.
    (state / "macro notes.txt").write_text("mine")
    (state / "code piece x.recovered.bak").write_text("mine")
    for _ in range(2):
        done = subprocess.run([quorvane, "--settings", str(work / "settings.ini"), "--script", "-",
                               str(work / "StockList.vbp")], input="", capture_output=True, text=True, env=env)
        assert done.returncode == 0, done
        assert f"  {piece}\n" in done.stderr and f"  {macro}\n" in done.stderr, done.stderr
        assert "macro notes.txt" not in done.stderr and "x.recovered.bak" not in done.stderr, done.stderr
        assert "never saved" not in done.stderr, "the windows' text is not a component never saved\n" + done.stderr
    assert (state / "macro notes.txt").read_text() == "mine"


def main():
    quorvane, work = sys.argv[1], pathlib.Path(sys.argv[3])
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    env = dict(os.environ)
    env.update({"HOME": str(work / "home"), "XDG_DATA_HOME": str(work / "data"), "XDG_STATE_HOME": str(work / "state"),
                "XDG_CONFIG_HOME": str(work / "config")})
    for sig in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
        run(quorvane, work / signal.Signals(sig).name, env, sig)
        windows(quorvane, work / (signal.Signals(sig).name + "-windows"), env, sig)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except AssertionError as e:
        print(e)
        sys.exit(1)
