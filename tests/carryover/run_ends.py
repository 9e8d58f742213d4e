#!/usr/bin/env python3
"""carryover told to end while it works, each through the real path, the tool a child process:

  - its window at the prompt of a pseudo-terminal (and once from a piped script), an import from
    another database started while another program holds the settings file's lock: one Ctrl-C typed,
    two, SIGTERM, SIGHUP and the terminal closed each end it within seconds of the press with 128 +
    the signal, say that nothing was imported, and keep every choice it would have stored (the
    source, the target, the kind of source) in the numbered copy `settings.ini.recovered`, named on
    standard error; the settings file and the code database stay as they were;
  - "do not ask again" ticked at the question, the lock taken before the answer is stored: the copy
    holds it, and the pass that asked is not written half;
  - the import without its window (`--from-db`), Ctrl-C typed while a pass waits for another
    program's write on the target: the pass in hand is stored whole, the rest is not, and standard
    error says which.

usage: run_ends.py CARRYOVER CODE_DB WORK_DIR
"""
import fcntl
import os
import pathlib
import pty
import select
import shutil
import signal
import sqlite3
import subprocess
import sys
import termios
import threading
import time

OLD_SETTINGS = "[Quorvane\\CodeAutomation]\n65=' imported by carryover\nUse65=1\nAdditionalCPBuffer2=' buffer two\n"


def wait_until(what, check, timeout=60, step=0.05):
    end = time.time() + timeout
    while time.time() < end:
        if check():
            return
        time.sleep(step)
    raise AssertionError(f"waited in vain for {what}")


class Screen:
    """What a pseudo-terminal's master gives, collected on a thread of its own."""

    def __init__(self, fd):
        self.text = ""
        self.lock = threading.Lock()
        self.stopping = threading.Event()
        self.thread = threading.Thread(target=self.run, args=(fd,), daemon=True)
        self.thread.start()

    def run(self, fd):
        while not self.stopping.is_set():
            if not select.select([fd], [], [], 0.05)[0]:
                continue
            try:
                chunk = os.read(fd, 65536)
            except OSError:
                break
            if not chunk:
                break
            with self.lock:
                self.text += chunk.decode("utf-8", "replace")

    def stop(self):
        """Stops reading, so that the terminal can be closed (a read under way would keep it open)."""
        self.stopping.set()
        self.thread.join()

    def count(self, text):
        with self.lock:
            return self.text.count(text)


def on_terminal(args, env, cwd, errors):
    """The program on a pseudo-terminal of its own (its controlling terminal), standard error into
    the file `errors` so that it is read also after the terminal is gone."""
    master, slave = pty.openpty()

    def controlling_terminal():
        os.setsid()
        fcntl.ioctl(slave, termios.TIOCSCTTY, 0)

    with open(errors, "wb") as err:
        child = subprocess.Popen(args, stdin=slave, stdout=slave, stderr=err, env=env, cwd=cwd, pass_fds=(slave,),
                                 preexec_fn=controlling_terminal)
    os.close(slave)
    return child, master


def hold_settings_lock(work):
    fd = os.open(work / "settings.ini.lock", os.O_RDWR | os.O_CREAT)
    fcntl.flock(fd, fcntl.LOCK_EX)
    return fd


def macros(folder):
    with sqlite3.connect(f"file:{folder / 'Ziruduzoda.dov'}?mode=ro", uri=True) as db:
        return dict(db.execute("SELECT Key, Code FROM MacroDefs"))


def buffers(folder):
    with sqlite3.connect(f"file:{folder / 'Ziruduzoda.dov'}?mode=ro", uri=True) as db:
        return dict(db.execute("SELECT Key, Code FROM CPBuffers"))


def fresh(work, code_db, settings=OLD_SETTINGS, folders=("db",)):
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    for folder in folders:
        (work / folder).mkdir()
        shutil.copyfile(code_db, work / folder / "Ziruduzoda.dov")
        os.chmod(work / folder / "Ziruduzoda.dov", 0o644)
    (work / "settings.ini").write_text(settings)


def ended(child, how, took_from, errors):
    try:
        status = child.wait(timeout=30)
    except subprocess.TimeoutExpired:
        child.kill()
        raise AssertionError(f"{how}: still running 30 s after it was told to end\n{errors.read_text()}")
    took = time.monotonic() - took_from
    # About 5 s for the lock, whatever else the end does.
    assert took < 9, f"{how}: the end took {took:.1f} s\n{errors.read_text()}"
    return status


def the_window_while_the_lock_is_held(carryover, code_db, work, env, how):
    """The import started at the prompt (or from a piped script) while another program holds the
    settings file's lock; the end comes as `how` says once the wait is told."""
    fresh(work, code_db, folders=("db", "source"))
    db, source = work / "db", work / "source"
    before = (work / "settings.ini").read_bytes()
    # Copies of an earlier run, and a file of the user's named like one: none is written over.
    (work / "settings.ini.recovered").write_text("an earlier copy\n")
    (work / "settings.ini.recovered3").write_text("another earlier copy\n")
    errors = work / "errors.txt"
    commands = [f'set txtPath "{db}"', "click optSource(1)", f'set txtPathS "{source}"']
    holder = None
    screen = None
    master = None
    if how == "SIGTERM from a script":
        with open(errors, "wb") as err:
            child = subprocess.Popen([carryover, "--settings", "settings.ini", "--script", "-"], cwd=work, env=env,
                                     stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=err)
    else:
        child, master = on_terminal([carryover, "--settings", "settings.ini"], env, work, errors)
        screen = Screen(master)
    try:
        if screen:
            for n, line in enumerate(commands, start=1):
                wait_until("the prompt", lambda: screen.count("carryover> ") >= n)
                os.write(master, line.encode() + b"\r")
            wait_until("the prompt", lambda: screen.count("carryover> ") >= len(commands) + 1)
            holder = hold_settings_lock(work)
            os.write(master, b"click cmdStart\r")
        else:
            holder = hold_settings_lock(work)
            child.stdin.write(("\n".join(commands + ["click cmdStart", ""])).encode())
            child.stdin.flush()
        wait_until("the wait to be told",
                   lambda: "Waiting for another program to release its lock on the settings file" in
                   errors.read_text())
        pressed = time.monotonic()
        if how.endswith("Ctrl-C"):
            for _ in range(2 if how.startswith("two") else 1):
                os.write(master, b"\x03")
                time.sleep(0.3)
        elif how == "terminal closed":
            screen.stop()
            os.close(master)
            master = None
        else:
            child.send_signal(signal.SIGHUP if how == "SIGHUP" else signal.SIGTERM)
        status = ended(child, how, pressed, errors)
    finally:
        if child.poll() is None:
            child.kill()
        if holder is not None:
            os.close(holder)
        if master is not None:
            os.close(master)
        if child.stdin:
            child.stdin.close()
    said = errors.read_text()
    expected = {"SIGHUP": 129, "terminal closed": 129}.get(how, 143 if how.startswith("SIGTERM") else 130)
    assert status == expected, f"{how}: status {status} (negative: killed by the signal)\n{said}"
    copy = work / "settings.ini.recovered4"
    assert copy.exists(), f"{how}: the settings were not kept past the highest copy\n{said}"
    kept = copy.read_text()
    for line in (f"LastDbTarget={db}", f"LastDbSource={source}", "LastOption=0", "65=' imported by carryover"):
        assert line in kept, f"{how}: the copy lacks {line!r}\n{kept}"
    assert f"kept as settings.ini.recovered4" in said, f"{how}: the copy is not named\n{said}"
    assert (work / "settings.ini.recovered").read_text() == "an earlier copy\n", how
    assert (work / "settings.ini.recovered3").read_text() == "another earlier copy\n", how
    assert (work / "settings.ini").read_bytes() == before, f"{how}: the settings file was written under the lock"
    assert "nothing was imported" in said and "macro definitions, copy-and-paste buffers" in said, \
        f"{how}: the end does not say what was not imported\n{said}"
    assert not macros(db) and not buffers(db), f"{how}: the import ran on"


def dont_ask_again_under_the_lock(carryover, code_db, work, env):
    """The target has differing code: the question comes, the other program takes the lock, and the
    user ticks "do not ask again" and answers Yes; Ctrl-C while that choice waits to be stored."""
    fresh(work, code_db)
    db = work / "db"
    with sqlite3.connect(db / "Ziruduzoda.dov") as con:
        con.execute("INSERT INTO MacroDefs (Key, Code, Enabled) VALUES (65, ?, 1)", ("' the target's own",))
    errors = work / "errors.txt"
    child, master = on_terminal([carryover, "--settings", "settings.ini"], env, work, errors)
    screen = Screen(master)
    holder = None
    try:
        for n, line in enumerate([f'set txtPath "{db}"', "click optSource(0)", "click cmdStart"], start=1):
            wait_until("the prompt", lambda: screen.count("carryover> ") >= n)
            os.write(master, line.encode() + b"\r")
        wait_until("the question", lambda: screen.count("FConfirm> ") >= 1)
        holder = hold_settings_lock(work)
        os.write(master, b"set chkAuto on\r")
        wait_until("the question again", lambda: screen.count("FConfirm> ") >= 2)
        os.write(master, b"click cmdChoice(0)\r")
        wait_until("the wait to be told",
                   lambda: "Waiting for another program to release its lock on the settings file" in
                   errors.read_text())
        pressed = time.monotonic()
        os.write(master, b"\x03")
        status = ended(child, "Ctrl-C at the choice", pressed, errors)
    finally:
        if child.poll() is None:
            child.kill()
        if holder is not None:
            os.close(holder)
        os.close(master)
    said = errors.read_text()
    assert status == 130, f"status {status}\n{said}"
    copy = work / "settings.ini.recovered"
    assert copy.exists() and "NoConfirmation=1" in copy.read_text(), f"the choice was lost\n{said}"
    assert f"LastDbTarget={db}" in copy.read_text(), copy.read_text()
    assert "NoConfirmation" not in (work / "settings.ini").read_text()
    assert macros(db) == {65: "' the target's own"}, f"the pass was written after the end: {macros(db)}"
    assert not buffers(db), "a pass after the end was written"
    assert "not imported: macro definitions, copy-and-paste buffers" in said, said


def without_the_window_mid_pass(carryover, code_db, work, env):
    """`--from-db` at a terminal; another program writes into the target as the first pass is to be
    stored.  Ctrl-C while that pass waits: it is stored whole, the others are not."""
    fresh(work, code_db, settings="", folders=("db", "source"))
    source, db = work / "source", work / "db"
    with sqlite3.connect(source / "Ziruduzoda.dov") as con:
        con.executemany("INSERT INTO MacroDefs (Key, Code, Enabled) VALUES (?, ?, 1)",
                        [(65, "' A"), (66, "' B"), (68, "' D")])
        con.execute("INSERT INTO CPBuffers (Key, Code) VALUES (1, ' one')")
    other = sqlite3.connect(db / "Ziruduzoda.dov", isolation_level=None)
    other.execute("BEGIN IMMEDIATE")
    errors = work / "errors.txt"
    child, master = on_terminal([carryover, "--settings", "settings.ini", "--from-db", str(source), "--to", str(db),
                                 "--yes"], env, work, errors)
    screen = Screen(master)
    try:
        target = str(db / "Ziruduzoda.dov")
        opened = lambda: any(os.readlink(f"/proc/{child.pid}/fd/{fd}") == target
                             for fd in os.listdir(f"/proc/{child.pid}/fd")
                             if os.path.exists(f"/proc/{child.pid}/fd/{fd}"))
        wait_until("the target to be opened", opened, timeout=30)
        # The first pass reads in a moment; its writing then waits for the other program.
        time.sleep(0.5)
        pressed = time.monotonic()
        os.write(master, b"\x03")
        time.sleep(1)
        other.execute("COMMIT")
        status = ended(child, "Ctrl-C during a pass", pressed, errors)
    finally:
        if child.poll() is None:
            child.kill()
        other.close()
        os.close(master)
    said = errors.read_text()
    assert status == 130, f"status {status}\n{said}"
    assert macros(db) == {65: "' A", 66: "' B", 68: "' D"}, f"the pass in hand was not stored whole: {macros(db)}"
    assert not buffers(db), "a pass after the press was written"
    for words in ("Ctrl-C", "imported: macro definitions",
                  "not imported: copy-and-paste buffers, categories, code pieces"):
        assert words in said, f"{words!r} is not said\n{said}"


def main():
    carryover, code_db, work = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    env = {"HOME": str(work / "home"), "XDG_DATA_HOME": str(work / "data"), "XDG_STATE_HOME": str(work / "state"),
           "XDG_CONFIG_HOME": str(work / "config"), "TERM": "xterm", "INPUTRC": "/dev/null",
           "PATH": os.environ.get("PATH", "/usr/bin:/bin")}
    for key in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"):
        if key in os.environ:
            env[key] = os.environ[key]
    for n, how in enumerate(("one Ctrl-C", "two Ctrl-C", "SIGTERM", "SIGHUP", "terminal closed",
                             "SIGTERM from a script")):
        the_window_while_the_lock_is_held(carryover, code_db, work / f"window-{n}", env, how)
    dont_ask_again_under_the_lock(carryover, code_db, work / "dont-ask-again", env)
    without_the_window_mid_pass(carryover, code_db, work / "from-db", env)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except AssertionError as e:
        print(e)
        sys.exit(1)
