#!/usr/bin/env python3
"""An end asked for while quorvane writes many files, with quorvane as a child process on a generated
project whose every component was typed into:

  - Ctrl-C typed at the terminal, and SIGTERM, while a script's `save --all` writes the files: the
    save stops at its next file.  Each file then holds what a whole save writes, or is as it was and
    is kept as a recovery copy holding what a whole save writes; the counts the save and the list
    give are those on disk.  A file another
    program changed, which the script's Yes would have written over had the save gone on, keeps the
    other program's text;
  - the same after the save went past a module it cannot write (a link in its place): the stop names
    it without calling the others saved or its changes kept in memory, and the end's list names it
    with the files left, the project file (only its modules changed) not among them;
  - a question asked once the end was asked for (a copy-and-paste buffer another program changed,
    asked as the run ends) gets No, not the Yes the script queued;
  - Ctrl-C at the prompt while `save --all` runs is acknowledged at once, and the save runs to its end;
    a second press while it writes ends the run as SIGTERM does: the files not written are kept as
    recovery copies holding what a whole save writes, named, and named again by the next opening;
  - the save that `quit` offers (Yes), with error handlers inserted into every module through the
    menu: one Ctrl-C, two, or SIGINT from another program is acknowledged at once, the save stops at
    its next file, and the files it did not write are kept as recovery copies, named, status 130.

The process is held still (SIGSTOP) from the moment the first file is seen written until the end is
asked for: the save cannot get far before that, however fast the disk.

usage: run_ends_mid_save.py QUORVANE SOURCE_DIR WORK_DIR
"""
import fcntl
import os
import pathlib
import pty
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import termios

from run_ways_out import Reader, environment, listed_files, wait_until

MODULES = 60
# Enough files for a save to go on while the test waits to see a press taken.
LARGE = 200
TYPED = "' typed before the save"
OTHERS = b"' changed by another program\r\n"


def components(folder):
    """The project's component files in the order of its project file (the order a save takes)."""
    files = []
    for line in (folder / "Big.vbp").read_text(encoding="latin-1").splitlines():
        key, _, value = line.partition("=")
        if key in ("Module", "Class", "Form"):
            path = value.split(";")[-1].strip().replace("\\", "/")
            files.append(folder / path)
    return files


def name_of(path):
    return path.stem


def edits(files):
    return "".join(f'code {name_of(f)} 1 1\ntype "{TYPED}"\n' for f in files)


def snapshot(folder):
    return {p.relative_to(folder): p.read_bytes() for p in folder.rglob("*") if p.is_file()}


class Child:
    """quorvane on a terminal of its own (a pseudo-terminal it controls), `stdin` a pipe or the terminal."""

    def __init__(self, args, env, cwd, terminal_input):
        self.master, slave = pty.openpty()

        def controlling_terminal():
            os.setsid()
            fcntl.ioctl(slave, termios.TIOCSCTTY, 0)

        if terminal_input:
            streams = dict(stdin=slave, stdout=slave, stderr=slave)
        else:
            streams = dict(stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.process = subprocess.Popen(args, env=env, cwd=cwd, pass_fds=(slave,),
                                        preexec_fn=controlling_terminal, **streams)
        os.close(slave)
        self.out = Reader(self.master if terminal_input else self.process.stdout)
        self.err = self.out if terminal_input else Reader(self.process.stderr)

    def send(self, text, close=False):
        self.process.stdin.write(text.encode())
        self.process.stdin.flush()
        if close:
            self.process.stdin.close()

    def end_once_written(self, start, file, end):
        """Starts the save with `start()`, holds the program still once `file` was replaced (a save
        renames its new text over it), asks for the end with `end()`, and lets it go on."""
        inode = file.stat().st_ino
        start()
        wait_until(f"{file.name} to be written", lambda: file.stat().st_ino != inode, step=0.001)
        self.process.send_signal(signal.SIGSTOP)
        try:
            end()
        finally:
            self.process.send_signal(signal.SIGCONT)

    def press_ctrl_c(self):
        os.write(self.master, b"\x03")

    def status_line(self, key):
        for line in pathlib.Path(f"/proc/{self.process.pid}/status").read_text().splitlines():
            name, _, value = line.partition(":")
            if name == key:
                return value.strip()
        return ""

    def hold(self):
        """Stops the program, returning once it stands still (a stop takes effect on its own path)."""
        self.process.send_signal(signal.SIGSTOP)
        wait_until("the program to stand still", lambda: self.status_line("State").startswith("T"), step=0.001)

    def press_ctrl_c_held(self):
        """Ctrl-C while the program stands still, returning once the terminal has made it a signal
        waiting for the program (the terminal turns a key into SIGINT on a path of its own)."""
        self.press_ctrl_c()
        sigint = 1 << (signal.SIGINT - 1)
        wait_until("the press to reach the program",
                   lambda: any(int(self.status_line(k) or "0", 16) & sigint for k in ("SigPnd", "ShdPnd")), step=0.001)

    def finish(self):
        try:
            status = self.process.wait(timeout=300)
        finally:
            if self.process.poll() is None:
                self.process.kill()
        out, err = self.out.all(), self.err.all()
        os.close(self.master)
        return status, out, err


def save_all_ended(quorvane, generated, reference, work, env, sig):
    """The end asked for by `sig` while a script's save --all writes the files."""
    shutil.rmtree(work, ignore_errors=True)
    shutil.copytree(generated, work)
    files = components(work)
    before = snapshot(work)
    child = Child([quorvane, "--settings", str(work / "settings.ini"), "--script", "-", str(work / "Big.vbp")], env,
                  work, terminal_input=False)
    child.send(edits(files) + "echo ready\n")
    wait_until("the edits", lambda: child.out.has("ready"))
    # Another program changes the file the save would write last; the script's Yes is for it.
    others = files[-1]
    others.write_bytes(others.read_bytes() + OTHERS)
    name = signal.Signals(sig).name
    child.end_once_written(lambda: child.send("answer msgbox Yes\nsave --all\necho the save is over\n", close=True),
                           files[0], child.press_ctrl_c if sig == signal.SIGINT else
                           lambda: child.process.send_signal(sig))
    status, out, err = child.finish()
    assert status == 128 + sig, f"{name}: status {status}\n{err}\n{out[-2000:]}"
    assert "the save is over" not in out, f"{name}: the script went on\n{out[-2000:]}"
    assert others.read_bytes() == before[others.relative_to(work)] + OTHERS, \
        f"{name}: the other program's file was written over after the end was asked for\n{err}"

    said = re.search(r"of the files with changes, (\d+) (?:was|were) saved and (\d+) (?:was|were) not", err)
    assert said, f"{name}: the save does not say how far it got\n{err}"
    saved, left = (int(n) for n in said.groups())
    if sig == signal.SIGINT:
        assert "Ctrl-C: the script ends at its next safe point" in err, err
    ended = "ended by Ctrl-C" if sig == signal.SIGINT else "ended by SIGTERM"
    heading = ended + "; these files have changes that were not saved, kept as recovery copies"
    assert f"kept as recovery copies ({left} files; " in err, f"the list has no count, or not the save's\n{err}"
    assert "lost" not in err, f"{name}: the end speaks of changes lost\n{err}"
    told = listed_files(err, heading)
    assert len(told) == left, f"{name}: {left} said left, {len(told)} listed\n{err}"

    # The project file, written after its components and never reached, holds what a save would
    # write (only its modules changed): it is neither listed nor counted.
    assert work / "Big.vbp" not in told, f"{name}: the project file is listed with nothing to keep\n{err}"
    written = 0
    for path in files:
        relative = path.relative_to(work)
        whole_save = reference[relative]
        if path.read_bytes() == whole_save and path != others:
            written += 1
            assert path not in told, f"{name}: {path} was saved, yet listed as not saved"
            continue
        if path == others:
            assert path in told, f"{name}: the file kept for the other program is not listed\n{err}"
        else:
            assert path.read_bytes() == before[relative], f"{name}: {path} is neither saved nor as it was"
            assert path in told, f"{name}: {path} is not saved, yet not listed\n{err}"
        if whole_save != path.read_bytes():
            copy = told[path]
            assert copy is not None and copy.read_bytes() == whole_save, \
                f"{name}: {path} has no copy of what a save writes\n{err}"
    assert 1 <= written < len(files), f"{name}: {written} of {len(files)} files were written: the save did not stop"
    assert (saved, saved + left) == (written, len(files)), f"{name}: said {saved}, {left}; wrote {written}\n{err}"


def stopped_past_a_refused_file(quorvane, generated, work, env, sig):
    """A script's save --all goes past a module it cannot write (a link stands in its place), then the
    end stops it: what it says of the refused file and of the files left is true at that moment."""
    shutil.rmtree(work, ignore_errors=True)
    shutil.copytree(generated, work)
    (work / "elsewhere").mkdir()
    (work / "elsewhere" / "Linked.bas").write_bytes(b'Attribute VB_Name = "Linked"\r\nPublic Sub L()\r\nEnd Sub\r\n')
    (work / "Linked.bas").symlink_to(work / "elsewhere" / "Linked.bas")
    vbp = work / "Big.vbp"
    vbp.write_bytes(vbp.read_bytes().replace(b"Module=", b"Module=Linked; Linked.bas\r\nModule=", 1))
    files = components(work)
    name = signal.Signals(sig).name
    child = Child([quorvane, "--settings", str(work / "settings.ini"), "--script", "-", str(vbp)], env, work,
                  terminal_input=False)
    child.send(edits(files) + "echo ready\n")
    wait_until("the edits", lambda: child.out.has("ready"))
    child.end_once_written(lambda: child.send("save --all\n", close=True), files[1],
                           child.press_ctrl_c if sig == signal.SIGINT else lambda: child.process.send_signal(sig))
    status, _, err = child.finish()
    assert status == 128 + sig, f"{name}: status {status}\n{err}"
    said = re.search(r"of the files with changes, (\d+) (?:was|were) saved and (\d+) (?:was|were) not", err)
    assert said, f"{name}: the save does not say how far it got\n{err}"
    stopped = err[said.start():]
    assert f"\n  {work / 'Linked.bas'}\n" in stopped, f"{name}: the refused file is not named\n{err}"
    assert "the others are saved" not in err and "in memory" not in err, \
        f"{name}: the stop says what is not so of the files left\n{err}"
    heading = "these files have changes that were not saved"
    told = listed_files(err, heading)
    assert len(told) == int(said.group(2)), f"{name}: {said.group(2)} said left, {len(told)} listed\n{err}"
    assert work / "Linked.bas" in told and vbp not in told, f"{name}: {sorted(told)}\n{err}"
    assert b"typed before the save" in told[work / "Linked.bas"].read_bytes(), err
    assert not (work / "elsewhere" / "Linked.bas").read_bytes().count(b"typed"), "written through the link"


def question_after_the_end(quorvane, source, work, env):
    """A buffer copied into here and changed by another program asks as the run ends; after SIGTERM
    nobody is asked: No keeps the other program's text, whatever Yes the script holds."""
    shutil.rmtree(work, ignore_errors=True)
    shutil.copytree(source / "examples" / "StockList", work)
    args = [quorvane, "--settings", str(work / "settings.ini"), "--script", "-", str(work / "StockList.vbp")]
    # The first run puts the code database in place.
    subprocess.run(args, input="", capture_output=True, text=True, env=env, check=True)
    database = pathlib.Path(env["XDG_DATA_HOME"]) / "quorvane" / "Ziruduzoda.dov"

    def other_program(sql):
        with sqlite3.connect(database) as db:
            db.execute(sql)

    other_program("INSERT OR REPLACE INTO CPBuffers (Key, Code) VALUES (2, 'stored')")
    child = Child(args, env, work, terminal_input=False)
    child.send("code modMain 3 1\nwait 300ms\nkey End Shift+Home\nkey Ctrl+Shift+2\nanswer msgbox Yes\necho ready\n")
    wait_until("the copy", lambda: child.out.has("ready"))
    other_program("UPDATE CPBuffers SET Code = 'theirs' WHERE Key = 2")
    child.process.send_signal(signal.SIGTERM)
    status, out, err = child.finish()
    assert status == 143, f"status {status}\n{err}\n{out}"
    assert "Store the copy made here?" in out, out
    with sqlite3.connect(database) as db:
        stored = db.execute("SELECT Code FROM CPBuffers WHERE Key = 2").fetchone()[0]
    assert stored == "theirs", f"the script's Yes answered a question asked after the end\n{out}"


def ctrl_c_at_the_prompt(quorvane, generated, work, env):
    """Ctrl-C while save --all runs at the prompt: the first press is acknowledged at once, the save
    goes on and gives its next question the answer that changes nothing; a second press, at the
    question after, is acknowledged too and ends the run, both files left to the other program."""
    shutil.rmtree(work, ignore_errors=True)
    shutil.copytree(generated, work)
    files = components(work)
    inodes = [f.stat().st_ino for f in files]
    child = Child([quorvane, "--settings", str(work / "settings.ini"), str(work / "Big.vbp")], env, work,
                  terminal_input=True)
    wait_until("the prompt", lambda: child.out.has("quorvane> "))
    theirs = {f: f.read_bytes() + OTHERS for f in files[-2:]}
    for f, text in theirs.items():
        f.write_bytes(text)
    child.end_once_written(lambda: os.write(child.master, b"save --all\r"), files[0], child.press_ctrl_c)
    wait_until("the second question", lambda: child.out.text.count("answer (Yes/No)?") == 2)
    shown = child.out.text
    asked = shown.find("changed on disk since it was opened. Overwrite it?")
    assert 0 <= shown.find("Ctrl-C taken") < asked, f"the press was not acknowledged while the save ran\n{shown}"
    assert all(f.stat().st_ino != i for f, i in zip(files[:-2], inodes)), "one Ctrl-C stopped the save"
    child.press_ctrl_c()
    status, out, _ = child.finish()
    assert status == 130, f"status {status}\n{out}"
    second = out.rfind("answer (Yes/No)?")
    assert second < out.find("Ctrl-C again", second) < out.find("  -> No", second), \
        f"the second press was not acknowledged at once\n{out}"
    assert out.count("  -> No") == 2 and "the save stopped at its next file" in out, out
    assert all(f.read_bytes() == text for f, text in theirs.items()), "the other program's file was written over"


INSERT_HANDLERS = """answer dialog FEHInsert click optScope(2) ; set chkLN off ; click cmdStart
code {first} 1 1
menu "Quorvane > Insert Error Handlers/Line Numbers"
"""


def prompt_child(quorvane, work, env):
    child = Child([quorvane, "--settings", str(work / "settings.ini"), str(work / "Big.vbp")], env, work,
                  terminal_input=True)
    wait_until("the prompt", lambda: child.out.has("quorvane> "))
    return child


def type_lines(child, text):
    """Types each line at the prompt, waiting for the prompt after it."""
    for line in text.splitlines():
        prompts = child.out.text.count("quorvane> ")
        os.write(child.master, line.encode() + b"\r")
        wait_until(f"the prompt after {line!r}", lambda: child.out.text.count("quorvane> ") > prompts)


def kept_as_copies(quorvane, work, env, before, reference, err, heading, how):
    """Every file the whole save changes is written as it writes it, or is as it was and named under
    `heading` with a copy holding what the save writes; the heading counts the copies; the next
    opening names them."""
    told = listed_files(err, heading)
    modules = [f.relative_to(work) for f in components(work)]
    changed = [p for p in modules if reference[p] != before[p]]
    assert changed, f"{how}: nothing to save"
    written = [p for p in changed if (work / p).read_bytes() == reference[p]]
    left = [p for p in changed if p not in written]
    assert written and left, f"{how}: {len(written)} of {len(changed)} changed files were written: the save " \
                             f"did not stop at a file\n{err}"
    for p in left:
        assert (work / p).read_bytes() == before[p], f"{how}: {p} is neither saved nor as it was"
        copy = told.get(work / p)
        assert copy is not None and copy.read_bytes() == reference[p], \
            f"{how}: {p} has no copy of what a save writes\n{err}"
    assert sorted(told) == sorted(work / p for p in left), \
        f"{how}: the files named are not those left unsaved\n{err}"
    assert f"kept as recovery copies ({len(left)} files; " in err, f"{how}: the count is not the copies'\n{err}"
    assert "lost" not in err[err.find(heading):], f"{how}: the end speaks of changes lost\n{err}"
    done = subprocess.run([quorvane, "--settings", str(work / "settings.ini"), "--script", "-", str(work / "Big.vbp")],
                          input="", capture_output=True, text=True, env=env)
    assert done.returncode == 0, done
    assert f"{len(left)} recovery copies of Big's files kept in {work}/" in done.stderr, \
        f"{how}: the next opening does not name the copies\n{done.stderr}"


def quit_save_stopped(quorvane, generated, reference, work, env, how):
    """quit, Yes: the save of every module the insertion changed, stopped by `how`."""
    shutil.rmtree(work, ignore_errors=True)
    shutil.copytree(generated, work)
    files = components(work)
    before = snapshot(work)
    child = prompt_child(quorvane, work, env)
    type_lines(child, INSERT_HANDLERS.format(first=name_of(files[0])))
    os.write(child.master, b"quit\r")
    wait_until("the question", lambda: child.out.has("answer (Yes/No/Cancel)? "))
    first = next(f for f in files if reference[f.relative_to(work)] != before[f.relative_to(work)])
    if how == "SIGINT":
        end = lambda: child.process.send_signal(signal.SIGINT)
    else:
        end = child.press_ctrl_c
    child.end_once_written(lambda: os.write(child.master, b"y\r"), first, end)
    if how == "two presses":
        wait_until("the press to be taken", lambda: child.out.has("Ctrl-C: the save stops"))
        child.press_ctrl_c()
    status, out, _ = child.finish()
    assert status == 130, f"{how}: status {status}\n{out[-3000:]}"
    said = out.find("Ctrl-C: the save stops at its next file")
    heading = "ended by Ctrl-C; these files have changes that were not saved, kept as recovery copies"
    assert 0 <= said < out.find(heading), f"{how}: the press was not acknowledged before the end\n{out[-3000:]}"
    kept_as_copies(quorvane, work, env, before, reference, out, heading, how)


def second_press_during_save_all(quorvane, generated, reference, work, env):
    """Two presses while `save --all` writes at the prompt: the run ends at the next file and keeps
    the changes of each file not written."""
    shutil.rmtree(work, ignore_errors=True)
    shutil.copytree(generated, work)
    files = components(work)
    before = snapshot(work)
    child = prompt_child(quorvane, work, env)
    type_lines(child, INSERT_HANDLERS.format(first=name_of(files[0])))
    inode = files[0].stat().st_ino
    os.write(child.master, b"save --all\r")
    wait_until(f"{files[0].name} to be written", lambda: files[0].stat().st_ino != inode, step=0.001)
    # Each press reaches the program as a signal of its own while it stands still; between them it
    # runs only until the first is seen taken (the project is large enough for files to be left).
    for press in ("first", "second"):
        child.hold()
        try:
            child.press_ctrl_c_held()
        finally:
            child.process.send_signal(signal.SIGCONT)
        if press == "first":
            wait_until("the first press to be taken", lambda: child.out.has("Ctrl-C taken"), step=0.001)
    status, out, _ = child.finish()
    assert status == 130, f"status {status}\n{out[-3000:]}"
    heading = "ended by a second Ctrl-C; these files have changes that were not saved, kept as recovery copies"
    assert 0 <= out.find("Ctrl-C again") < out.find(heading), \
        f"the second press is not acknowledged, or the end keeps no copies\n{out[-3000:]}"
    kept_as_copies(quorvane, work, env, before, reference, out, heading, "a second press")


def generate(source, folder, modules):
    subprocess.run([sys.executable, str(source / "tools" / "gen_vb6_project.py"), "--modules", str(modules),
                    "--procs-per-module", "2", "--out", str(folder), "--name", "Big"], check=True,
                   capture_output=True)
    (folder / "expected.tsv").unlink()


def with_handlers(quorvane, generated, work, env):
    """What the insertion of error handlers into every module of `generated`, and a whole save, write."""
    shutil.copytree(generated, work)
    done = subprocess.run([quorvane, "--settings", str(work / "settings.ini"), "--script", "-", "--save",
                           str(work / "Big.vbp")], input=INSERT_HANDLERS.format(first=name_of(components(work)[0])),
                          capture_output=True, text=True, env=env)
    assert done.returncode == 0, done.stderr
    return snapshot(work)


def main():
    quorvane, source, work = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    env = environment(work)
    generated = work / "generated"
    generate(source, generated, MODULES)
    # What a whole save writes, from the same edits.
    whole = work / "whole"
    shutil.copytree(generated, whole)
    script = whole / "s.qvs"
    script.write_text(edits(components(whole)) + "save --all\nexpect saved\n")
    done = subprocess.run([quorvane, "--settings", str(whole / "settings.ini"), "--script", str(script),
                           str(whole / "Big.vbp")], capture_output=True, text=True, env=env)
    assert done.returncode == 0, done.stderr
    reference = snapshot(whole)

    for sig in (signal.SIGINT, signal.SIGTERM):
        save_all_ended(quorvane, generated, reference, work / signal.Signals(sig).name, env, sig)
    for sig in (signal.SIGINT, signal.SIGTERM):
        stopped_past_a_refused_file(quorvane, generated, work / ("refused-" + signal.Signals(sig).name), env, sig)
    question_after_the_end(quorvane, source, work / "question", env)
    ctrl_c_at_the_prompt(quorvane, generated, work / "prompt", env)

    handled = with_handlers(quorvane, generated, work / "handled", env)
    for how in ("one press", "two presses", "SIGINT"):
        quit_save_stopped(quorvane, generated, handled, work / ("quit-" + how.replace(" ", "-")), env, how)
    large = work / "large"
    generate(source, large, LARGE)
    second_press_during_save_all(quorvane, large, with_handlers(quorvane, large, work / "large-handled", env),
                                 work / "second-press", env)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except AssertionError as e:
        print(e)
        sys.exit(1)
