#!/usr/bin/env python3
"""The ways out a user meets first, each through the real path, with quorvane as a child process:

  - the terminal window closed: a shell in a tmux window runs quorvane at its prompt, the window goes
    away (no signal is sent by the test): the edit is kept as a recovery copy, the task reaches the
    companion file;
  - Ctrl-C typed at the terminal while a script command walks a few hundred modules (the script read
    from a file, then from a pipe; pressed once, then twice): the run ends before the command is done,
    as SIGTERM ends it: each module the command changed is kept as a recovery copy, named, counted,
    and named again by the next opening;
  - SIGTERM while another program holds the project's folder: the run ends after a bounded wait and
    keeps the suite's state as a recovery copy of the companion file;
  - SIGTERM while another program holds the settings file's lock: the file stays as that program
    leaves it, and the settings this run would have written are kept as a copy;
  - recovery copies numbered past the highest there is, every one counted at the next opening on
    standard error (the first few by name), and the same files listed at a signal as at a script's end;
  - the settings kept while their file was locked, named at every later start until they are gone;
  - SIGTERM with a module no save can write (its lone CRs would read as line ends): its copy is kept
    all the same, holding what the user typed, and standard error says how an opening would misread it;
  - the temporary files a killed writer left, removed at the next opening: only those of the files the
    program writes, and only where their writer is provably gone.

usage: run_ways_out.py QUORVANE SOURCE_DIR WORK_DIR      (exit status 77: tmux is missing, skipped)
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
import threading
import time

TASK = """menu "Quorvane > Task List"
focus "Task List"
answer dialog FTaskEdit set txtName Review ; set txtNote "Kept at the end" ; click cmdStart
key Enter
"""


def wait_until(what, check, timeout=120, step=0.1):
    end = time.time() + timeout
    while time.time() < end:
        value = check()
        if value:
            return value
        time.sleep(step)
    raise AssertionError(f"waited in vain for {what}")


def gone(pid):
    """The process has ended (a zombie nobody reaps counts as ended)."""
    try:
        return pathlib.Path(f"/proc/{pid}/stat").read_text().split(") ")[1].startswith("Z")
    except (FileNotFoundError, ProcessLookupError, IndexError):
        return True


def fresh_copy(source, work):
    shutil.rmtree(work, ignore_errors=True)
    shutil.copytree(source / "examples" / "StockList", work)


class Reader:
    """Collects what a stream (or a file descriptor: a pseudo-terminal's master) gives, on a thread of
    its own."""

    def __init__(self, stream):
        self.text = ""
        self.lock = threading.Lock()
        fd = stream if isinstance(stream, int) else stream.fileno()
        self.thread = threading.Thread(target=self.run, args=(fd,), daemon=True)
        self.thread.start()

    def run(self, fd):
        while True:
            try:
                chunk = os.read(fd, 65536)
            except OSError:  # a terminal whose last user went
                break
            if not chunk:
                break
            with self.lock:
                self.text += chunk.decode("utf-8", "replace")

    def has(self, text):
        with self.lock:
            return text in self.text

    def all(self):
        self.thread.join(timeout=120)
        with self.lock:
            return self.text


def closed_window(quorvane, source, work, env):
    """A shell in a window runs quorvane; the window is closed with an edit and a task unsaved."""
    fresh_copy(source, work)
    before = (work / "modMain.bas").read_bytes()
    tmux = ["tmux", "-L", "ways-out", "-f", "/dev/null"]
    tmux_env = dict(env, TMUX_TMPDIR=str(work.parent / "tmux"))
    os.makedirs(tmux_env["TMUX_TMPDIR"], exist_ok=True)
    run = lambda *args, **kw: subprocess.run(tmux + list(args), env=tmux_env, capture_output=True, text=True, **kw)
    run("kill-server")
    run("new-session", "-d", "-x", "160", "-y", "50", "-c", str(work), "bash --norc -i", check=True)
    try:
        screen = lambda: run("capture-pane", "-p", "-S", "-200").stdout
        exports = " ".join(f"{k}={v}" for k, v in env.items())
        run("send-keys", "-l", f"export {exports}; cd {work}; {quorvane} --settings settings.ini StockList.vbp")
        run("send-keys", "Enter")
        prompts = 1
        wait_until("the prompt", lambda: screen().count("quorvane>") >= prompts)
        for line in TASK.splitlines() + ["code modMain 2 1", "type \"' typed before the window closed\""]:
            run("send-keys", "-l", line)
            run("send-keys", "Enter")
            prompts += 1
            wait_until(f"the prompt after {line!r}", lambda: screen().count("quorvane>") >= prompts)
        pane = run("list-panes", "-F", "#{pane_pid}", check=True).stdout.split()[0]
        program = int(pathlib.Path(f"/proc/{pane}/task/{pane}/children").read_text().split()[0])
        run("kill-session")
        wait_until("quorvane to end once its window is gone", lambda: gone(program))
    finally:
        run("kill-server")
    copy = work / "modMain.bas.recovered"
    assert copy.exists(), "closing the window kept no recovery copy"
    assert "' typed before the window closed" in copy.read_text(encoding="latin-1")
    assert (work / "modMain.bas").read_bytes() == before, "the user's file must stay as it was"
    assert "Kept at the end" in (work / "StockList.qvi").read_text(encoding="latin-1"), "the task was not stored"


LONG_SCRIPT = TASK + """code modGen0001 1 1
answer dialog FEHInsert click optScope(2) ; set chkLN off ; click cmdStart
menu "Quorvane > Insert Error Handlers/Line Numbers"
echo the insertion is over
"""


def ctrl_c_in_a_script(quorvane, source, work, env, from_pipe, presses=1):
    """Ctrl-C typed at the terminal (`presses` times) while a script inserts error handlers over many
    modules."""
    shutil.rmtree(work, ignore_errors=True)
    subprocess.run([sys.executable, str(source / "tools" / "gen_vb6_project.py"), "--modules", "400",
                    "--procs-per-module", "3", "--out", str(work), "--name", "Big"], check=True, capture_output=True)
    vbp = next(work.glob("*.vbp"))
    files = {p: p.read_bytes() for p in work.rglob("*") if p.is_file()}
    (work / "s.qvs").write_text(LONG_SCRIPT)
    master, slave = pty.openpty()
    out_read, out_write = os.pipe()
    # A small pipe, read no further once the command has started: the program cannot get far past
    # the first components before the test has seen its Ctrl-C taken.
    fcntl.fcntl(out_write, 1031, 4096)  # F_SETPIPE_SZ

    def controlling_terminal():
        os.setsid()
        fcntl.ioctl(slave, termios.TIOCSCTTY, 0)

    args = [quorvane, "--settings", str(work / "settings.ini")]
    args += [str(vbp)] if from_pipe else ["--script", str(work / "s.qvs"), str(vbp)]
    child = subprocess.Popen(args, stdin=subprocess.PIPE if from_pipe else slave, stdout=out_write,
                             stderr=subprocess.PIPE, env=env, cwd=work, pass_fds=(slave,),
                             preexec_fn=controlling_terminal)
    os.close(out_write)
    os.close(slave)
    try:
        if from_pipe:
            child.stdin.write(LONG_SCRIPT.encode())
            child.stdin.close()
        err = Reader(child.stderr)
        seen = b""
        with os.fdopen(out_read, "rb", buffering=0) as out:
            while b"Inserting error handlers...: " not in seen:
                chunk = out.read(256)
                assert chunk, f"the command never started:\n{seen.decode(errors='replace')}\n{err.all()}"
                seen += chunk
            os.write(master, b"\x03")
            wait_until("the Ctrl-C to be taken", lambda: err.has("Ctrl-C: the script ends"))
            if presses == 2:
                os.write(master, b"\x03")
                wait_until("the second Ctrl-C to be taken", lambda: err.has("Ctrl-C: already ending"))
            while True:
                chunk = out.read(65536)
                if not chunk:
                    break
                seen += chunk
        status = child.wait(timeout=300)
        errors = err.all()
    finally:
        if child.poll() is None:
            child.kill()
        os.close(master)
    output = seen.decode("utf-8", "replace")
    how = ("from a pipe" if from_pipe else "from a file") + f", {presses} Ctrl-C"
    assert status == 130, f"{how}: status {status}\n{errors}\n{output[-2000:]}"
    assert "the insertion is over" not in output, f"{how}: the script went on after Ctrl-C"
    done = [int(n.replace(",", "")) for n in re.findall(r"Inserting error handlers\.\.\.: ([\d,]+) of", output)]
    assert done and max(done) < 400, f"{how}: the command did not stop at a component: {max(done)}"
    said = errors.find("Ctrl-C: the script ends")
    assert "kept as recovery copies" in errors[said:errors.find("\n", said)], \
        f"{how}: the press is not acknowledged as keeping the changes\n{errors}"
    assert "lost" not in errors, f"{how}: a press to stop speaks of changes lost\n{errors}"
    heading = "ended by Ctrl-C; these files have changes that were not saved, kept as recovery copies"
    told = listed_files(errors, heading)
    # The modules the insertion went through are kept; the project file, which only they changed, is not.
    first = work / "Modules" / "modGen0001.bas"
    assert first in told and vbp not in told, f"{how}: the unsaved files are not kept\n{errors}"
    assert f"kept as recovery copies ({len(told)} files; " in errors, f"{how}: the count is not the copies'\n{errors}"
    for path, copy in told.items():
        assert copy is not None and "On Error" in copy.read_text(encoding="latin-1"), \
            f"{how}: {path} has no copy of what the command made of it\n{errors}"
    assert "Kept at the end" in vbp.with_suffix(".qvi").read_text(encoding="latin-1"), f"{how}: the task was lost"
    for path, bytes_before in files.items():
        assert path.read_bytes() == bytes_before, f"{how}: {path} was written"
    again = subprocess.run([quorvane, "--settings", str(work / "settings.ini"), "--script", "-", str(vbp)], input="",
                           capture_output=True, text=True, env=env)
    assert again.returncode == 0, again
    assert f"{len(told)} recovery copies of Big's files kept in " in again.stderr, \
        f"{how}: the next opening does not name the copies\n{again.stderr}"


def listed_files(err, heading):
    """The files told after `heading`, each with the copy named below it (None: no copy)."""
    told = {}
    lines = err.splitlines()
    start = next((i for i, line in enumerate(lines) if heading in line), None)
    assert start is not None, f"no {heading!r}:\n{err}"
    last = None
    for line in lines[start + 1:]:
        if line.startswith("    -> "):
            told[last] = pathlib.Path(line[len("    -> "):])
        elif line.startswith("    "):
            continue
        elif line.startswith("  "):
            last = pathlib.Path(line.strip())
            told[last] = None
        else:
            break
    return told


def end_by(quorvane, work, env, sig, script, while_ready=None):
    """Runs `script` (ending in "echo ready") on a pipe, then (after `while_ready`) sends `sig`."""
    child = subprocess.Popen([quorvane, "--settings", str(work / "settings.ini"), "--script", "-",
                              str(work / "StockList.vbp")], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, env=env, text=True)
    try:
        child.stdin.write(script)
        child.stdin.flush()
        seen = ""
        while "ready" not in seen:
            line = child.stdout.readline()
            assert line, f"the script never got ready:\n{seen}"
            seen += line
        if while_ready:
            while_ready()
        child.send_signal(sig)
        out, err = child.communicate(timeout=120)
    finally:
        if child.poll() is None:
            child.kill()
    return child.returncode, seen + out, err


def opening(quorvane, work, env):
    """What an opening of the project that does nothing shows: its standard output and error."""
    done = subprocess.run([quorvane, "--settings", str(work / "settings.ini"), "--script", "-",
                           str(work / "StockList.vbp")], input="", capture_output=True, text=True, env=env)
    assert done.returncode == 0, done
    return done.stdout, done.stderr


def writer_system():
    """The name this system's writers put in their temporaries: this boot and this pid namespace."""
    h = 14695981039346656037
    for b in pathlib.Path("/proc/sys/kernel/random/boot_id").read_bytes() + b"/" + os.readlink("/proc/self/ns/pid").encode():
        h = ((h ^ b) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return "".join("0123456789abcdef"[(h >> (4 * i)) & 15] for i in range(12))


def gone_pid():
    dead = subprocess.Popen(["true"])
    dead.wait()
    return dead.pid


def held_lock(quorvane, source, work, env):
    """SIGTERM while another program holds the project's folder: a bounded wait, then a copy."""
    fresh_copy(source, work)
    qvi = work / "StockList.qvi"
    before = qvi.read_bytes() if qvi.exists() else None
    folder = os.open(work, os.O_RDONLY | os.O_DIRECTORY)
    try:
        status, _, err = end_by(quorvane, work, env, signal.SIGTERM,
                                TASK + "code modMain 1 1\ntype \"' held\"\necho ready\n",
                                while_ready=lambda: fcntl.flock(folder, fcntl.LOCK_EX))
    finally:
        os.close(folder)
    assert status == 143, f"status {status}\n{err}"
    copy = work / "StockList.qvi.recovered"
    assert copy.exists(), f"the suite's state was not kept\n{err}"
    assert "Kept at the end" in copy.read_text(encoding="latin-1")
    assert "locked by another program" in err and str(copy) in err, err
    assert (qvi.read_bytes() if qvi.exists() else None) == before, "the locked file must stay as it was"
    out, told = opening(quorvane, work, env)
    assert f"  {copy} (of {qvi})" in told, told


def held_settings_lock(quorvane, source, work, env):
    """SIGTERM with a caret move kept in memory while another program holds the settings file's lock:
    the file is left to that program, and what would have been written is kept as a copy."""
    fresh_copy(source, work)
    settings = work / "settings.ini"
    # As a first start leaves it: this run's only change is where the caret is.
    settings.write_text(f"[Quorvane\\Assistants]\r\nCodeDbPath={env['XDG_DATA_HOME']}/quorvane\r\n"
                        "[Quorvane\\Other]\r\nKept=1\r\n")
    before = settings.read_bytes()
    lock_file = work / "settings.ini.lock"
    holder = os.open(lock_file, os.O_RDWR | os.O_CREAT)
    fcntl.flock(holder, fcntl.LOCK_EX)
    child = subprocess.Popen([quorvane, "--settings", str(settings), "--script", "-", str(work / "StockList.vbp")],
                             stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
    try:
        out, err = Reader(child.stdout), Reader(child.stderr)
        child.stdin.write(b"code modMain 5 1\nwait 15s\necho ready\n")
        child.stdin.flush()
        # A write made before the signal waits for the lock as long as it is held, and says so; the
        # signal ends that wait too.
        wait_until("the script to be ready",
                   lambda: out.has("ready") or err.has(f"release its lock on the settings file {settings}"))
        child.send_signal(signal.SIGTERM)
        status = child.wait(timeout=120)
        errors = err.all()
    finally:
        if child.poll() is None:
            child.kill()
        os.close(holder)
    assert status == 143, f"status {status}\n{errors}"
    assert settings.read_bytes() == before, "the settings file was written without its lock"
    copy = work / "settings.ini.recovered"
    assert copy.exists(), f"the settings were not kept\n{errors}"
    kept = copy.read_text(encoding="latin-1")
    assert "CurrentHistItem" in kept and "modMain" in kept and "Kept=1" in kept, kept
    assert "locked by another program" in errors and str(copy) in errors, errors
    # Every later start names it until the user takes it back or drops it.
    for _ in range(2):
        out, told = opening(quorvane, work, env)
        assert f"1 recovery copy of the settings file kept in {work}:" in told and str(copy) in told, told
        assert "put the copy in the settings file's place while no program writes settings" in told, told
        assert "module never saved" not in told and "mv COPY FILE" not in told, told
        assert "settings.ini.recovered" not in out, out
    copy.unlink()
    assert "settings.ini.recovered" not in opening(quorvane, work, env)[1]


def numbered_copies(quorvane, source, work, env):
    """Two copies, the first deleted: the second is named, and the next is numbered past it."""
    fresh_copy(source, work)
    (work / "modMain.bas.recovered2").write_text("' an earlier copy\r\n")
    out, told = opening(quorvane, work, env)
    assert f"  {work / 'modMain.bas.recovered2'} (of {work / 'modMain.bas'})" in told, told
    assert "recovered" not in out, out
    status, out, err = end_by(quorvane, work, env, signal.SIGTERM, "code modMain 1 1\ntype \"' third\"\n"
                              "echo ready\n")
    assert status == 143, err
    assert not (work / "modMain.bas.recovered").exists(), "a new copy takes a number past the highest"
    assert "' third" in (work / "modMain.bas.recovered3").read_text(encoding="latin-1"), err
    # The files a script's end lists as unsaved are the files told of at a signal.
    listed = subprocess.run([quorvane, "--settings", str(work / "settings.ini"), "--script", "-",
                             str(work / "StockList.vbp")], input="code modMain 1 1\ntype \"' x\"\n",
                            capture_output=True, text=True, env=env).stderr
    # (The copies kept earlier are named at the start, each "of" its file.)
    unsaved = [line.strip() for line in listed.splitlines() if line.startswith("  ") and " (of " not in line]
    assert unsaved, listed
    told = [line.strip() for line in err.splitlines()
            if line.startswith("  ") and not line.startswith("    ") and " (of " not in line]
    assert told == unsaved, f"at a script's end: {unsaved}; at SIGTERM: {told}"


def unsaveable_module(quorvane, source, work, env):
    """A module whose comment holds lone CRs, one fewer than its LFs: a deleted line leaves no line ends
    that read back as its lines, so no save writes it.  SIGTERM keeps its text as any other."""
    fresh_copy(source, work)
    notes = b'Attribute VB_Name = "Notes"\n\' a\r b\r c\r d\r e\nPublic Sub N()\n    x = 1\nEnd Sub\n'
    (work / "Notes.bas").write_bytes(notes)
    vbp = work / "StockList.vbp"
    vbp.write_bytes(vbp.read_bytes().replace(b"Module=", b"Module=Notes; Notes.bas\r\nModule=", 1))
    edit = 'code Notes 3 1\nselect-text 3 1 4 1\nkey Delete\ncode Notes 2 1\ntype "\' typed by the user"\n'
    # A script's end names it among the files it leaves unsaved, as every end does.
    listed = subprocess.run([quorvane, "--settings", str(work / "settings.ini"), "--script", "-", str(vbp)],
                            input=edit, capture_output=True, text=True, env=env).stderr
    assert f"  {work / 'Notes.bas'}\n" in listed, listed
    status, out, err = end_by(quorvane, work, env, signal.SIGTERM, edit + "echo ready\n")
    assert status == 143, err
    copy = work / "Notes.bas.recovered"
    assert copy.exists(), err
    kept = copy.read_bytes()
    assert b"' typed by the user" in kept and b"' a\r b\r c\r d\r e\n" in kept and b"x = 1" not in kept, kept
    assert f"  {work / 'Notes.bas'}\n    -> {copy}\n    the copy holds each line with its own end, but it holds " \
           "4 lone CRs inside its lines against 4 LFs: opened as a file, it would end a line at every CR" in err, err
    assert (work / "Notes.bas").read_bytes() == notes


def many_copies(quorvane, source, work, env):
    """Hundreds of copies are counted on standard error, the first few named, never listed one by one."""
    fresh_copy(source, work)
    for n in range(1, 634):
        (work / ("modMain.bas.recovered" + ("" if n == 1 else str(n)))).write_text(f"' copy {n}\r\n")
    (work / "modMain.bas.recovered1").write_text("' the user's own\r\n")  # no copy is numbered 1
    out, told = opening(quorvane, work, env)
    assert "recovered" not in out, out
    assert f"633 recovery copies of StockList's files kept in {work}:" in told, told
    named = [line.strip() for line in told.splitlines() if line.startswith("  ")]
    assert named[:5] == [f"{work / n} (of {work / 'modMain.bas'})" for n in
                         ("modMain.bas.recovered", "modMain.bas.recovered2", "modMain.bas.recovered3",
                          "modMain.bas.recovered4", "modMain.bas.recovered5")], told
    assert named[5:] == ["and 628 more"], told
    assert "to take a copy back, compare it with its file and, once no quorvane has the project open" in told, told
    assert "to drop a copy, delete it" in told, told
    assert len(told.splitlines()) < 12, told


def left_temporaries(quorvane, source, work, env):
    """One opening among temporaries of every kind: only the program's own whose writer is provably gone
    go.  A module of the project lives in a folder reached through a link."""
    fresh_copy(source, work)
    (work.parent / "lib-real").mkdir(exist_ok=True)
    (work.parent / "lib-real" / "modLib.bas").write_bytes(b'Attribute VB_Name = "modLib"\r\n')
    (work / "lib").symlink_to(work.parent / "lib-real")
    vbp = work / "StockList.vbp"
    vbp.write_bytes(vbp.read_bytes().replace(b"Class=", b"Module=modLib; lib\\modLib.bas\r\nClass=", 1))
    state = pathlib.Path(env["XDG_STATE_HOME"]) / "quorvane" / "recovered"
    state.mkdir(parents=True, exist_ok=True)
    here, dead, live = writer_system(), gone_pid(), os.getpid()
    other = "0123456789ab" if here != "0123456789ab" else "ba9876543210"
    day = 24 * 60 * 60
    # (folder, name, seconds old, removed)
    table = [
        # The program's own files, their writer gone.
        (work, f".modMain.bas.{dead}-0-{here}.tmp", 0, True),
        (work, f".frmMain.frx.{dead}-0-{here}.tmp", 0, True),
        (work, f".StockList.vbp.{dead}-1-{here}.tmp", 0, True),
        (work, f".StockList.qvi.{dead}-0-{here}.tmp", 0, True),
        (work, f".modMain.bas.recovered.{dead}-3-{here}.tmp", 0, True),
        (work, f".modMain.bas.recovered12.{dead}-3-{here}.tmp", 0, True),
        (work, f".modMain.bas.bak.{dead}-4-{here}.tmp", 0, True),
        (work, f".StockList.qvi.damaged2.{dead}-4-{here}.tmp", 0, True),
        (state, f".StockList.Module1.recovered.{dead}-1-{here}.tmp", 0, True),
        (work.parent / "lib-real", f".modLib.bas.{dead}-0-{here}.tmp", 0, True),
        # A live writer of this system.
        (work, f".modMain.bas.{live}-0-{here}.tmp", 0, False),
        # A writer in another pid namespace or on another machine: its number means nothing here,
        # until the file is older than any write lasts.
        (work, f".modMain.bas.{dead}-5-{other}.tmp", 0, False),
        (work, f".modMain.bas.{dead}-6-{other}.tmp", day + 600, True),
        # Named before writers named their system: the same.
        (work, f".modMain.bas.{dead}-7.tmp", 0, False),
        (work, f".modMain.bas.{dead}-8.tmp", day + 600, True),
        # The user's files that only look alike, old ones too.
        (work, ".report.2024-12.tmp", day + 600, False),
        (work, ".notes.txt.99999-0.tmp", day + 600, False),
        (work, f".notes.txt.{dead}-0-{here}.tmp", 0, False),
        (work, ".ReadMe.txt.999999999-3.tmp", day + 600, False),
        (work, f".ReadMe.txt.{dead}-3-{here}.tmp", 0, False),  # a related document: the user's own
        (work, ".Budget 2026.xls.999999999-6.tmp", day + 600, False),
        (work, ".modMain.bas.0-5.tmp", day + 600, False),       # no writer has the number 0
        (work, f".modMain.bas.0-5-{here}.tmp", 0, False),
        (work, f".modMain.bas.recovered1.{dead}-0-{here}.tmp", 0, False),  # no copy is numbered 1
        (work, ".notes.tmp", day + 600, False),
        (work, "draft.12-0.tmp", day + 600, False),
        (state, f".notes.{dead}-1-{here}.tmp", 0, False),
        (work.parent / "lib-real", f".modOther.bas.{dead}-0-{here}.tmp", 0, False),
    ]
    for folder, name, age, _ in table:
        path = folder / name
        path.write_bytes(b"x" * 1000)
        if age:
            os.utime(path, (time.time() - age, time.time() - age))
    opening(quorvane, work, env)
    wrong = [f"{folder / name}: {'left' if removed else 'removed'}" for folder, name, _, removed in table
             if (folder / name).exists() == removed]
    assert not wrong, "\n".join(wrong)


def environment(work):
    """A user of their own under `work` (home, data, state and settings folders), on a plain terminal."""
    env = {"HOME": str(work / "home"), "XDG_DATA_HOME": str(work / "data"), "XDG_STATE_HOME": str(work / "state"),
           "XDG_CONFIG_HOME": str(work / "config"), "TERM": "xterm", "INPUTRC": "/dev/null",
           "PATH": os.environ.get("PATH", "/usr/bin:/bin")}
    for key in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"):
        if key in os.environ:
            env[key] = os.environ[key]
    return env


def main():
    quorvane, source, work = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    env = environment(work)
    ctrl_c_in_a_script(quorvane, source, work / "ctrl-c-file", env, from_pipe=False)
    ctrl_c_in_a_script(quorvane, source, work / "ctrl-c-pipe", env, from_pipe=True)
    ctrl_c_in_a_script(quorvane, source, work / "ctrl-c-twice", env, from_pipe=False, presses=2)
    held_lock(quorvane, source, work / "lock", env)
    held_settings_lock(quorvane, source, work / "settings-lock", env)
    numbered_copies(quorvane, source, work / "numbers", env)
    many_copies(quorvane, source, work / "many", env)
    unsaveable_module(quorvane, source, work / "unsaveable", env)
    left_temporaries(quorvane, source, work / "temporaries", env)
    if shutil.which("tmux") is None or shutil.which("bash") is None:
        print("tmux or bash is not installed: the closed window is not tried")
        return 77
    closed_window(quorvane, source, work / "window", env)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except AssertionError as e:
        print(e)
        sys.exit(1)
