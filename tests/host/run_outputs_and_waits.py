#!/usr/bin/env python3
"""Where the process meets what is outside it, each through the real path, quorvane a child process:

  - its output into a pipe whose reader has gone, into a closed descriptor or a full device: the run
    is not killed, a script runs to its end and keeps the suite's state, a signal's way out keeps the
    recovery copies, and the status says that output was lost;
  - at the prompt, output that no longer reaches anyone ends the session as a hang-up does: `tee` in
    a terminal that hangs up, and a log pipe whose reader goes while the terminal stays;
  - another program's lock at a script's plain end: the wait is told, one Ctrl-C bounds it (with the
    project's folder and the settings file both held, one bound for the whole way out), more presses
    lose nothing, and the state is kept as named copies;
  - another program's lock as the prompt's session ends (`quit`, Ctrl-C or Ctrl-D, changes answered
    No): Ctrl-C typed at the terminal, once or again and again, bounds the wait and the state is kept
    as named copies, never lost to the default end of the program;
  - Ctrl-C from another program while a piped script waits for its next line ends the run at once;
  - the caret's member, held in memory, reaches the settings file about a second later while the
    user sits at the prompt, and an idle prompt does not wake up;
  - at a prompt without line editing (its output into a log) a line holding a key of line editing
    is never run.

usage: run_outputs_and_waits.py QUORVANE SOURCE_DIR WORK_DIR   (exit status 77: tmux is missing)
"""
import fcntl
import os
import pathlib
import pty
import select
import shutil
import signal
import subprocess
import sys
import termios
import time

from run_ways_out import TASK, Reader, environment, fresh_copy, wait_until

EDIT = TASK + """code modMain 1 1
type "' typed before the end"
"""


def lost_status(status, err, how):
    assert status == 1, f"{how}: status {status} (a lost output must neither kill the run nor pass as success)\n{err}"


def task_kept(work, how, err=""):
    qvi = work / "StockList.qvi"
    assert qvi.exists() and "Kept at the end" in qvi.read_text(encoding="latin-1"), f"{how}: the task was lost\n{err}"


def piped_script(quorvane, work, env, output=subprocess.PIPE):
    """quorvane running a script it reads from a pipe, on a copy of the sample project in `work`."""
    return subprocess.Popen([quorvane, "--settings", str(work / "settings.ini"), "--script", "-",
                             str(work / "StockList.vbp")], stdin=subprocess.PIPE, stdout=output,
                            stderr=output, env=env)


def script_into_a_pipe_that_closes(quorvane, source, work, env):
    """A script whose reader reads one line and goes (`| head -1`), the rest of the script still to run."""
    fresh_copy(source, work)
    child = piped_script(quorvane, work, env)
    try:
        err = Reader(child.stderr)
        child.stdin.write(b"echo first\n")
        child.stdin.flush()
        assert child.stdout.readline() == b"first\n"
        child.stdout.close()
        # What follows is printed into a pipe nobody reads.
        child.stdin.write((EDIT + "help\necho the script ran to its end\n").encode())
        child.stdin.close()
        status = child.wait(timeout=120)
    finally:
        if child.poll() is None:
            child.kill()
    errors = err.all()
    lost_status(status, errors, "head -1")
    assert "standard output could not be written (Broken pipe)" in errors, errors
    task_kept(work, "head -1", errors)


def script_without_its_output(quorvane, source, work, env):
    """Standard output closed (`>&-`) or on a full device: everything runs, the status says it."""
    for how, target, said in (("closed", None, "it is closed"), ("/dev/full", "/dev/full", "No space left on device")):
        fresh_copy(source, work)
        (work / "s.qvs").write_text(EDIT + "echo this line goes nowhere\n")
        out = os.open(target, os.O_WRONLY) if target else None
        # Started with descriptor 1 closed, as the shell's `>&-` starts it.
        closed = (lambda: os.close(1)) if target is None else None
        try:
            done = subprocess.run([quorvane, "--settings", str(work / "settings.ini"), "--script", "s.qvs",
                                   "StockList.vbp"], cwd=work, env=env, stdout=out, stderr=subprocess.PIPE,
                                  preexec_fn=closed, timeout=120)
        finally:
            if out is not None:
                os.close(out)
        errors = done.stderr.decode(errors="replace")
        lost_status(done.returncode, errors, how)
        assert f"standard output could not be written ({said})" in errors, f"{how}: {errors}"
        task_kept(work, how, errors)
        # Nothing printed found its way into a file the run wrote in the place of the closed output.
        for path in work.rglob("*"):
            if path.is_file() and path.name != "s.qvs":
                assert b"this line goes nowhere" not in path.read_bytes(), f"{how}: the output went into {path}"


def signal_into_a_pipe_without_reader(quorvane, source, work, env, sig):
    """SIGHUP or SIGTERM while standard output and error go into a pipe whose reader has gone."""
    fresh_copy(source, work)
    before = (work / "modMain.bas").read_bytes()
    read_end, write_end = os.pipe()
    child = piped_script(quorvane, work, env, output=write_end)
    os.close(write_end)
    name = signal.Signals(sig).name
    try:
        child.stdin.write((EDIT + "echo ready\n").encode())
        child.stdin.flush()
        seen = b""
        with os.fdopen(read_end, "rb", buffering=0) as out:
            while b"ready\n" not in seen:
                chunk = out.read(4096)
                assert chunk, f"{name}: the script never got ready:\n{seen.decode(errors='replace')}"
                seen += chunk
        child.send_signal(sig)
        status = child.wait(timeout=120)
    finally:
        if child.poll() is None:
            child.kill()
    assert status == 128 + sig, f"{name} with the output's reader gone: status {status}"
    copy = work / "modMain.bas.recovered"
    assert copy.exists() and "' typed before the end" in copy.read_text(encoding="latin-1"), f"{name}: no recovery copy"
    assert (work / "modMain.bas").read_bytes() == before
    task_kept(work, name)


# Runs a program and writes its exit status to a file, whatever hangs up around it.
WRAPPER = """
import signal, subprocess, sys
signal.signal(signal.SIGHUP, signal.SIG_IGN)
done = subprocess.run(sys.argv[2:], preexec_fn=lambda: signal.signal(signal.SIGHUP, signal.SIG_DFL))
open(sys.argv[1], "w").write(str(done.returncode))
"""


def tee_in_a_window_that_closes(quorvane, source, work, env):
    """`quorvane ... 2>&1 | tee LOG` at a shell in a terminal window, an edit made, the window closed."""
    fresh_copy(source, work)
    before = (work / "modMain.bas").read_bytes()
    (work / "wrapper.py").write_text(WRAPPER)
    status_file = work / "status"
    tmux = ["tmux", "-L", "outputs", "-f", "/dev/null"]
    tmux_env = dict(env, TMUX_TMPDIR=str(work.parent / "tmux"))
    os.makedirs(tmux_env["TMUX_TMPDIR"], exist_ok=True)
    run = lambda *args, **kw: subprocess.run(tmux + list(args), env=tmux_env, capture_output=True, text=True, **kw)
    run("kill-server")
    run("new-session", "-d", "-x", "160", "-y", "50", "-c", str(work), "bash --norc -i", check=True)
    try:
        log = work / "LOG"
        exports = " ".join(f"{k}={v}" for k, v in env.items())
        run("send-keys", "-l", f"export {exports}; cd {work}; {sys.executable} wrapper.py {status_file} {quorvane} "
                               f"--settings settings.ini StockList.vbp 2>&1 | tee {log}")
        run("send-keys", "Enter")
        prompts = 1
        wait_until("the prompt", lambda: log.exists() and log.read_text().count("quorvane>") >= prompts)
        for line in EDIT.splitlines():
            run("send-keys", "-l", line)
            run("send-keys", "Enter")
            prompts += 1
            wait_until(f"the prompt after {line!r}", lambda: log.read_text().count("quorvane>") >= prompts)
        run("kill-session")
        wait_until("quorvane to end once its window is gone", lambda: status_file.exists() and status_file.read_text())
    finally:
        run("kill-server")
    status = int(status_file.read_text())
    assert status == 129, f"tee: status {status} (129: ended as a hang-up, having kept what it keeps)"
    copy = work / "modMain.bas.recovered"
    assert copy.exists() and "' typed before the end" in copy.read_text(encoding="latin-1"), "tee: no recovery copy"
    assert (work / "modMain.bas").read_bytes() == before
    task_kept(work, "tee")


def spawn_on_terminal(args, env, cwd, stdout=None, errors_there=False):
    """quorvane on a pseudo-terminal of its own (its controlling terminal); its output there, or to
    `stdout` (standard error with it, or on the terminal with `errors_there`)."""
    master, slave = pty.openpty()

    def controlling_terminal():
        os.setsid()
        fcntl.ioctl(slave, termios.TIOCSCTTY, 0)

    out = stdout if stdout is not None else slave
    child = subprocess.Popen(args, stdin=slave, stdout=out, stderr=slave if errors_there else out, env=env, cwd=cwd, pass_fds=(slave,),
                             preexec_fn=controlling_terminal)
    os.close(slave)
    return child, master


def read_until(fd, text, timeout=60):
    seen = b""
    end = time.time() + timeout
    while time.time() < end:
        ready, _, _ = select.select([fd], [], [], 0.2)
        if ready:
            try:
                chunk = os.read(fd, 4096)
            except OSError:
                break
            if not chunk:
                break
            seen += chunk
            if text in seen:
                return seen
    raise AssertionError(f"waited in vain for {text!r}; seen:\n{seen.decode(errors='replace')}")


def log_reader_gone_at_the_prompt(quorvane, source, work, env, errors_there):
    """At the prompt on a terminal that stays, the output's pipe loses its reader: the next line ends
    the session as a hang-up does, and the edit is kept.  With standard error still on the terminal
    the user reads why: the output, not the terminal, went."""
    fresh_copy(source, work)
    read_end, write_end = os.pipe()
    child, master = spawn_on_terminal([quorvane, "--settings", "settings.ini", "StockList.vbp"], env, work,
                                      stdout=write_end, errors_there=errors_there)
    os.close(write_end)
    screen = Reader(master) if errors_there else None
    try:
        seen = b""
        for prompts, line in enumerate([""] + EDIT.splitlines(), start=1):
            if line:
                os.write(master, line.encode() + b"\n")
            while seen.count(b"quorvane> ") < prompts:
                seen += read_until(read_end, b"quorvane> ")
        os.close(read_end)
        os.write(master, b"echo nobody sees this\n")
        status = child.wait(timeout=60)
        told = screen.all() if screen else ""
    finally:
        if child.poll() is None:
            child.kill()
        os.close(master)
    assert status == 129, f"output gone at the prompt: status {status}"
    copy = work / "modMain.bas.recovered"
    assert copy.exists() and "' typed before the end" in copy.read_text(encoding="latin-1"), "no recovery copy"
    task_kept(work, "output gone at the prompt")
    if errors_there:
        assert "quorvane: ended as standard output could no longer be written" in told, told
        assert "terminal was closed" not in told, told


def lock_at_a_scripts_end(quorvane, source, work, env, settings_too):
    """Another program holds the project's folder (and the settings file's lock) as a script ends."""
    fresh_copy(source, work)
    settings = work / "settings.ini"
    how = "folder and settings" if settings_too else "folder"
    # A caret move leaves a setting held in memory, written at the end.
    script = TASK + "code modMain 1 1\nkey Down Down Down Down Down Down\necho ready\n"
    child = piped_script(quorvane, work, env)
    held = []
    try:
        err = Reader(child.stderr)
        child.stdin.write(script.encode())
        child.stdin.flush()
        while b"ready" not in child.stdout.readline():
            pass
        held.append(os.open(work, os.O_RDONLY | os.O_DIRECTORY))
        if settings_too:
            held.append(os.open(work / "settings.ini.lock", os.O_RDWR | os.O_CREAT))
        for fd in held:
            fcntl.flock(fd, fcntl.LOCK_EX)
        child.stdin.close()
        wait_until("the wait to be told", lambda: err.has("Waiting for another program to release its lock"), 60)
        pressed = time.monotonic()
        # However often the user presses, the run keeps what it keeps.
        for _ in range(1 if settings_too else 3):
            child.send_signal(signal.SIGINT)
            time.sleep(0.3)
        status = child.wait(timeout=60)
        took = time.monotonic() - pressed
        errors = err.all()
    finally:
        if child.poll() is None:
            child.kill()
        for fd in held:
            os.close(fd)
    assert status == 130, f"{how}: status {status}\n{errors}"
    assert "release its lock on the folder of" in errors and "StockList.qvi" in errors, \
        f"{how}: the wait does not say what it waits for\n{errors}"
    copy = work / "StockList.qvi.recovered"
    assert copy.exists() and "Kept at the end" in copy.read_text(encoding="latin-1"), f"{how}: the task was lost\n{errors}"
    assert str(copy) in errors, f"{how}: the copy is not named\n{errors}"
    if settings_too:
        kept = work / "settings.ini.recovered"
        assert kept.exists() and "CurrentHistItem=StockList/modMain/Main" in kept.read_text(encoding="latin-1"), errors
        assert str(kept) in errors, errors
        # One bound for the whole way out, not one for each lock in turn (5 s each).
        assert took < 9, f"{how}: the way out took {took:.1f} s after Ctrl-C"


def lock_as_the_prompt_ends(quorvane, source, work, env, leave, held, presses):
    """At the prompt on a terminal: a task added, a file changed and the caret moved, then the session
    is left with `leave` and the question about the changed file answered No.  Another program holds
    `held` ("folder": the project's folder, "settings": the settings file's lock); the user types
    Ctrl-C `presses` times while the end waits for it."""
    fresh_copy(source, work)
    settings = work / "settings.ini"
    how = f"{leave!r} with the {held} held, {presses} Ctrl-C"
    child, master = spawn_on_terminal([quorvane, "--settings", str(settings), "StockList.vbp"], env, work)
    holder = None
    try:
        screen = Reader(master)
        wait_until("the prompt", lambda: screen.has("quorvane> "), 60)
        prompts = 1
        if held == "settings":
            # Taken before the caret moves, so that the caret's place stays in memory until the end.
            holder = os.open(work / "settings.ini.lock", os.O_RDWR | os.O_CREAT)
            fcntl.flock(holder, fcntl.LOCK_EX)
        for line in EDIT.splitlines() + ["wait 1s", "key Down Down Down Down Down Down"]:
            os.write(master, line.encode() + b"\r")
            prompts += 1
            wait_until(f"the prompt after {line!r}", lambda: screen.text.count("quorvane> ") >= prompts, 60)
        if held == "folder":
            holder = os.open(work, os.O_RDONLY | os.O_DIRECTORY)
            fcntl.flock(holder, fcntl.LOCK_EX)
        os.write(master, leave)
        wait_until("the question about the changed file", lambda: screen.has("Save changes to the following"), 60)
        os.write(master, b"n\r")
        wait_until("the wait to be told", lambda: screen.has("Waiting for another program to release its lock"), 60)
        pressed = time.monotonic()
        for _ in range(presses):
            os.write(master, b"\x03")
            time.sleep(0.3)
        try:
            status = child.wait(timeout=30)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"{how}: still running after Ctrl-C\n{screen.text}")
        took = time.monotonic() - pressed
        os.close(holder)
        holder = None
        shown = screen.all()
    finally:
        if child.poll() is None:
            child.kill()
        if holder is not None:
            os.close(holder)
        os.close(master)
    assert status == 130, f"{how}: status {status} (-2: killed by the press)\n{shown}"
    assert took < 9, f"{how}: the way out took {took:.1f} s after Ctrl-C\n{shown}"
    if held == "folder":
        copy = work / "StockList.qvi.recovered"
        assert copy.exists() and "Kept at the end" in copy.read_text(encoding="latin-1"), \
            f"{how}: the task was lost\n{shown}"
    else:
        task_kept(work, how, shown)
        copy = work / "settings.ini.recovered"
        assert copy.exists() and "CurrentHistItem=StockList/modMain/Main" in copy.read_text(encoding="latin-1"), \
            f"{how}: the caret's place was lost\n{shown}"
    assert str(copy) in shown.replace("\r\n", "\n"), f"{how}: the copy is not named\n{shown}"
    assert "Ctrl-C: quorvane ends once it has kept what it keeps" in shown, shown


def ctrl_c_while_a_piped_script_waits(quorvane, source, work, env):
    """SIGINT from another program while the script's next line has not come: the run ends at once."""
    fresh_copy(source, work)
    child = piped_script(quorvane, work, env)
    try:
        child.stdin.write((TASK + "echo ready\n").encode())
        child.stdin.flush()
        while b"ready" not in child.stdout.readline():
            pass
        child.send_signal(signal.SIGINT)
        try:
            status = child.wait(timeout=20)
        except subprocess.TimeoutExpired:
            raise AssertionError("Ctrl-C did not end a script waiting for its next line")
    finally:
        if child.poll() is None:
            child.kill()
        child.stdin.close()
    assert status == 130, f"status {status}"
    task_kept(work, "Ctrl-C at the next line")


def wake_ups(pid):
    fields = dict(line.split(":", 1) for line in pathlib.Path(f"/proc/{pid}/status").read_text().splitlines())
    return int(fields["voluntary_ctxt_switches"]) + int(fields["nonvoluntary_ctxt_switches"])


def caret_held_at_the_prompt(quorvane, source, work, env):
    """The caret goes to another member at the prompt; the user then only waits."""
    fresh_copy(source, work)
    settings = work / "settings.ini"
    child, master = spawn_on_terminal([quorvane, "--settings", str(settings), "StockList.vbp"], env, work)
    try:
        read_until(master, b"quorvane> ")
        for line in ("code modMain 1 1", "wait 1s", "key Down Down Down Down Down Down"):
            os.write(master, line.encode() + b"\r")
            read_until(master, b"quorvane> ")
        stored = lambda: settings.exists() and "CurrentHistItem=StockList/modMain/Main" in settings.read_text()
        wait_until("the caret's member in the settings file while the prompt waits", stored, timeout=5)
        # Nothing is held any more: the prompt sleeps until the user types.
        time.sleep(0.5)
        before = wake_ups(child.pid)
        time.sleep(3)
        woke = wake_ups(child.pid) - before
        assert woke <= 2, f"the idle prompt woke up {woke} times in 3 s"
        # Another program holds the settings file's lock: the prompt leaves it the file, stays the
        # user's, and writes once the lock is free.
        holder = os.open(work / "settings.ini.lock", os.O_RDWR | os.O_CREAT)
        fcntl.flock(holder, fcntl.LOCK_EX)
        try:
            os.write(master, b"key Down Down Down Down Down Down\r")
            read_until(master, b"quorvane> ")
            time.sleep(2)
            os.write(master, b"echo still here\r")
            read_until(master, b"still here\r\n", timeout=5)
            assert "StockFile" not in settings.read_text(), "the settings file was written under another's lock"
        finally:
            os.close(holder)
        wait_until("the new member once the lock is free",
                   lambda: "CurrentHistItem=StockList/modMain/StockFile" in settings.read_text(), timeout=5)
        os.write(master, b"quit\r")
        status = child.wait(timeout=60)
    finally:
        if child.poll() is None:
            child.kill()
        os.close(master)
    assert status == 0, f"status {status}"


def caret_held_at_a_plain_prompt(quorvane, source, work, env):
    """The same with the output into a log (`| tee`): the prompt reads lines without line editing."""
    fresh_copy(source, work)
    settings = work / "settings.ini"
    read_end, write_end = os.pipe()
    child, master = spawn_on_terminal([quorvane, "--settings", str(settings), "StockList.vbp"], env, work,
                                      stdout=write_end)
    os.close(write_end)
    try:
        read_until(read_end, b"quorvane> ")
        for line in ("code modMain 1 1", "wait 1s", "key Down Down Down Down Down Down"):
            os.write(master, line.encode() + b"\n")
            read_until(read_end, b"quorvane> ")
        stored = lambda: settings.exists() and "CurrentHistItem=StockList/modMain/Main" in settings.read_text()
        wait_until("the caret's member in the settings file while the plain prompt waits", stored, timeout=5)
        os.write(master, b"quit\n")
        status = child.wait(timeout=60)
    finally:
        if child.poll() is None:
            child.kill()
        os.close(master)
        os.close(read_end)
    assert status == 0, f"status {status}"


def editing_keys_at_a_plain_prompt(quorvane, source, work, env):
    """The output into a log (`| tee`), so the terminal's own line mode reads the lines: a line holding
    an arrow key's escape sequence or another key of line editing is never run as a command."""
    fresh_copy(source, work)
    read_end, write_end = os.pipe()
    child, master = spawn_on_terminal([quorvane, "--settings", "settings.ini", "StockList.vbp"], env, work,
                                      stdout=write_end)
    os.close(write_end)
    try:
        seen = read_until(read_end, b"quorvane> ")
        # Up (as a terminal sends it), a word after Left, and Ctrl+A before a command.
        for prompts, keys in enumerate((b"\x1b[A", b"echo a\x1b[Db", b"\x01echo c"), start=2):
            os.write(master, keys + b"\n")
            while seen.count(b"quorvane> ") < prompts:
                seen += read_until(read_end, b"quorvane> ")
        os.write(master, b"echo still here\n")
        while b"still here\n" not in seen:
            seen += read_until(read_end, b"still here\n")
        os.write(master, b"quit\n")
        status = child.wait(timeout=60)
    finally:
        if child.poll() is None:
            child.kill()
        os.close(master)
        os.close(read_end)
    shown = seen.decode(errors="replace")
    assert shown.count("key of line editing") == 3, shown
    assert "unknown command" not in shown and "\nab\n" not in shown and "\nc\n" not in shown, shown
    assert status == 0, f"status {status}\n{shown}"


def main():
    quorvane, source, work = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    env = environment(work)
    script_into_a_pipe_that_closes(quorvane, source, work / "head", env)
    script_without_its_output(quorvane, source, work / "no-output", env)
    for sig in (signal.SIGTERM, signal.SIGHUP):
        signal_into_a_pipe_without_reader(quorvane, source, work / f"pipe-{signal.Signals(sig).name}", env, sig)
    for errors_there in (False, True):
        log_reader_gone_at_the_prompt(quorvane, source, work / f"log-gone-{errors_there}", env, errors_there)
    lock_at_a_scripts_end(quorvane, source, work / "lock-folder", env, settings_too=False)
    lock_at_a_scripts_end(quorvane, source, work / "lock-both", env, settings_too=True)
    # (how the session is left, what the other program holds, how often Ctrl-C is typed)
    for n, (leave, held, presses) in enumerate([(b"quit\r", "folder", 1), (b"quit\r", "settings", 1),
                                                 (b"\x03", "folder", 4), (b"\x04", "settings", 3)]):
        lock_as_the_prompt_ends(quorvane, source, work / f"lock-prompt-{n}", env, leave, held, presses)
    ctrl_c_while_a_piped_script_waits(quorvane, source, work / "ctrl-c-next-line", env)
    caret_held_at_the_prompt(quorvane, source, work / "caret", env)
    caret_held_at_a_plain_prompt(quorvane, source, work / "caret-plain", env)
    editing_keys_at_a_plain_prompt(quorvane, source, work / "editing-keys", env)
    if shutil.which("tmux") is None or shutil.which("bash") is None:
        print("tmux or bash is not installed: tee in a closing window is not tried")
        return 77
    tee_in_a_window_that_closes(quorvane, source, work / "tee", env)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except AssertionError as e:
        print(e)
        sys.exit(1)
