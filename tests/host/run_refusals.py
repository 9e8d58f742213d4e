#!/usr/bin/env python3
"""Files quorvane will not write, as a user meets them: a project file, a module, a companion file
(.qvi) or a settings file that is a symbolic link or has a second name (a hard link), and a folder the
user may not write that holds files the user may.  Each refusal names the file, says why and says
what the user can do; the edit stays in the program, and each way the message names is then taken,
by the program or by the user between two commands, and works.  A damaged companion file is told on
standard error, as the other problems with files are.

The read-only folder is met by an unprivileged user (nobody), whom its permissions stop; without a
way to become that user that case is skipped, and says so.

usage: run_refusals.py QUORVANE SOURCE_DIR WORK_DIR
"""
import os
import pathlib
import shutil
import subprocess
import sys
import time

ADD_TASK = """menu "Quorvane > Task List"
answer popup "New Task"
answer dialog FTaskEdit set txtName "Print report" ; click cmdStart
rightclick "Task List" --empty
"""
EDIT_MODULE = 'code modMain 1 1\ntype "\' edited"\n'
# A change of the project file alone, which asks nothing.
EDIT_PROJECT = "rename component modFormat modFmt\n"
OPTIONS_CHANGE = ("answer dialog FOptions click CtlOptionsSelector1 \"Other\\Saving\" ; set chkBackup on ; "
                  "click cmdMain(0)\nmenu \"Quorvane > Configure Quorvane\"\n")


class Session:
    """quorvane reading its script from a pipe, one batch of lines at a time: what the user does
    between two commands happens while the program waits for the next."""

    def __init__(self, quorvane, args, env, cwd, user=None):
        command = [quorvane, *args]
        if user:
            command = ["setpriv", f"--reuid={user}", "--regid=nogroup", "--clear-groups", *command]
        self.child = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                      stderr=subprocess.PIPE, env=env, cwd=cwd, text=True)
        self.out = ""
        self.marks = 0

    def send(self, lines):
        """Runs `lines`, and returns once they have run (what they printed is in self.out)."""
        self.marks += 1
        mark = f"-- step {self.marks} done --"
        self.child.stdin.write(lines + f"echo \"{mark}\"\n")
        self.child.stdin.flush()
        end = time.time() + 120
        while time.time() < end:
            line = self.child.stdout.readline()
            if not line:
                raise AssertionError(f"the program ended before {mark!r}:\n{self.finish()}")
            self.out += line
            if mark in line:
                return
        raise AssertionError(f"waited in vain for {mark!r}:\n{self.out}")

    def finish(self, lines=""):
        """Sends the last lines and ends the input: (status, output, standard error)."""
        try:
            out, err = self.child.communicate(lines, timeout=120)
        finally:
            if self.child.poll() is None:
                self.child.kill()
        self.out += out
        return self.child.returncode, self.out, err


def environment(home):
    env = {"HOME": str(home), "XDG_CONFIG_HOME": str(home / "config"), "XDG_STATE_HOME": str(home / "state"),
           "XDG_DATA_HOME": str(home / "data"), "PATH": os.environ.get("PATH", "/usr/bin:/bin")}
    return env


def run(quorvane, folder, script, args=None, env=None, project="StockList.vbp", settings=None):
    """One run of `script` on the project in `folder`: (status, output, standard error)."""
    env = env or environment(folder.parent / "home")
    settings = settings or str(folder.parent / "settings.ini")
    done = subprocess.run([quorvane, "--settings", settings, "--script", "-", *(args or []), project],
                          input=script, capture_output=True, text=True, env=env, cwd=folder, timeout=300)
    return done.returncode, done.stdout, done.stderr


def fresh(source, work, name):
    """A copy of the sample project in WORK/NAME/p, with WORK/NAME/real for what links point to."""
    case = work / name
    shutil.rmtree(case, ignore_errors=True)
    shutil.copytree(source / "examples" / "StockList", case / "p")
    (case / "real").mkdir()
    return case / "p", case / "real"


def symlink_away(p, real, name):
    """NAME in `p` becomes a link to the file moved to `real`."""
    shutil.move(str(p / name), str(real / name))
    (p / name).symlink_to(os.path.relpath(real / name, p))


def hard_link(p, real, name):
    os.link(p / name, real / name)


def own_name(file):
    """What the messages say to do with a linked file: a file of its own under this name."""
    copy = file.with_name(file.name + ".own")
    shutil.copyfile(file, copy)
    os.replace(copy, file)


def expect_refusal(told, parts, case):
    for part in parts:
        assert part in told, f"{case}: {part!r} is not said\n{told}"


def ide_files(quorvane, source, work):
    """The project file and a module, linked either way: `save` is refused with the words of the case,
    the file and what it points to stay, and each way named then saves the edit."""
    cases = [
        # (case, file, link, the edit, what the file then holds, words, ways that save it)
        ("project-symlink", "StockList.vbp", symlink_away, EDIT_PROJECT, "Module=modFmt",
         ["is a symbolic link, which is never written through: save the project as a file of its own "
          "(Save Project As), or put a copy of '{real}/StockList.vbp' in the link's place"],
         ["save-as", "own-name"]),
        ("project-hardlink", "StockList.vbp", hard_link, EDIT_PROJECT, "Module=modFmt",
         ["has other names (hard links)", "save the project as a file of its own (Save Project As), or give this "
          "name a file of its own (copy the file, then move the copy over it; the other names keep the old "
          "content)"],
         ["save-as", "own-name"]),
        ("module-symlink", "modMain.bas", symlink_away, EDIT_MODULE, "' edited",
         ["is a symbolic link, which is never written through: save it as a file of its own (Save As), or put a "
          "copy of '{real}/modMain.bas' in the link's place"],
         ["save-as", "own-name"]),
        ("module-hardlink", "modMain.bas", hard_link, EDIT_MODULE, "' edited",
         ["has other names (hard links)", "save it as a file of its own (Save As), or give this name a file of "
          "its own"],
         ["save-as", "own-name"]),
    ]
    for case, name, link, edit, edited, words, ways in cases:
        p, real = fresh(source, work, case)
        link(p, real, name)
        before = (real / name).read_bytes()
        status, out, err = run(quorvane, p, edit + "save\n")
        assert status == 1, f"{case}: status {status}\n{out}\n{err}"
        expect_refusal(err, [f"'{p / name}' "] + [w.format(real=real) for w in words], case)
        assert (real / name).read_bytes() == before, f"{case}: what the link points to was written"
        if link is symlink_away:
            assert (p / name).is_symlink(), f"{case}: the link was replaced"
        else:
            assert os.path.samefile(p / name, real / name), f"{case}: the names were parted"

        for way in ways:
            p, real = fresh(source, work, f"{case}-{way}")
            link(p, real, name)
            session = Session(quorvane, ["--settings", str(p.parent / "settings.ini"), "--script", "-",
                                         "StockList.vbp"], environment(p.parent / "home"), p)
            session.send(edit)
            if way == "own-name":
                own_name(p / name)
                saved_as = p / name
                session.send("save\n")
            elif name.endswith(".vbp"):
                saved_as = p / "Own.vbp"
                session.send(f'answer popup "Save StockList As..."\nanswer file "{saved_as}"\n'
                             'rightclick "Project Explorer" StockList\n')
            else:
                saved_as = p / "modOwn.bas"
                session.send(f'answer popup "Save modMain As..."\nanswer file "{saved_as}"\n'
                             'rightclick "Project Explorer" "StockList/Modules/modMain"\nsave\n')
            status, out, err = session.finish()
            assert status == 0, f"{case}, {way}: status {status}\n{out}\n{err}"
            assert edited in saved_as.read_text(encoding="latin-1"), f"{case}, {way}: the edit is not saved\n{out}"
            assert (real / name).read_bytes() == before, f"{case}, {way}: what the link points to was written"

    # A link to a file in its own folder: the project opens by that file's own path too, and saves.
    for opened in ("StockList.vbp", "StockList-2026.vbp"):
        p, _ = fresh(source, work, "project-symlink-same-folder")
        (p / "StockList.vbp").rename(p / "StockList-2026.vbp")
        (p / "StockList.vbp").symlink_to("StockList-2026.vbp")
        status, out, err = run(quorvane, p, EDIT_PROJECT + "save\n", project=opened)
        if opened == "StockList.vbp":
            assert status == 1, err
            expect_refusal(err, [f"save the project as a file of its own (Save Project As), open it by the file the "
                                 f"link points to ('{p / 'StockList-2026.vbp'}'), or put a copy of"], "same folder")
    assert status == 0 and "Module=modFmt" in (p / "StockList-2026.vbp").read_text(), err


def read_only_files(quorvane, source, work):
    """A module and the project file that nobody may write (mode 444, refused even to root): `save`
    names a way on, and each way it names saves the edit: Save As, or the owner letting it be written."""
    cases = [
        # (case, file, the edit, what the file then holds, the Save As lines)
        ("module", "modMain.bas", EDIT_MODULE, "' edited",
         'answer popup "Save modMain As..."\nanswer file "{to}"\n'
         'rightclick "Project Explorer" "StockList/Modules/modMain"\nsave\n', "modOwn.bas",
         "save it as a file of its own (Save As)"),
        ("project", "StockList.vbp", EDIT_PROJECT, "Module=modFmt",
         'answer popup "Save StockList As..."\nanswer file "{to}"\nrightclick "Project Explorer" StockList\n',
         "Own.vbp", "save the project as a file of its own (Save Project As)"),
    ]
    for case, name, edit, edited, save_as, other, save_as_words in cases:
        p, _ = fresh(source, work, f"read-only-{case}")
        (p / name).chmod(0o444)
        before = (p / name).read_bytes()
        status, out, err = run(quorvane, p, edit + "save\n")
        assert status == 1, f"{case}: status {status}\n{out}\n{err}"
        expect_refusal(err, [f"'{p / name}' is read-only: {save_as_words}, or let it be written "
                             f"(chmod u+w '{p / name}') and save again"], f"read-only {case}")
        assert (p / name).read_bytes() == before, case
        for way in ("save-as", "chmod"):
            p, _ = fresh(source, work, f"read-only-{case}-{way}")
            (p / name).chmod(0o444)
            session = Session(quorvane, ["--settings", str(p.parent / "settings.ini"), "--script", "-",
                                         "StockList.vbp"], environment(p.parent / "home"), p)
            session.send(edit)
            if way == "chmod":
                subprocess.run(["chmod", "u+w", str(p / name)], check=True)
                saved_as = p / name
                session.send("save\n")
            else:
                saved_as = p / other
                session.send(save_as.format(to=saved_as))
            status, out, err = session.finish()
            assert status == 0, f"{case}, {way}: status {status}\n{out}\n{err}"
            assert edited in saved_as.read_text(encoding="latin-1"), f"{case}, {way}: the edit is not saved\n{out}"


MACRO_TYPED = """menu "Quorvane > Macrodefinitions Manager"
click "Macrodefinitions Manager" lstHotKeys Ctrl+Alt+D
click "Macrodefinitions Manager" txtCode
type "Debug.Print 1"
wait 200ms
"""


def windows_without_database(quorvane, source, work):
    """The code database cannot be opened (a link to a file that is gone): the macro window's Ctrl+S
    and the code database window's new folder say why, and the way they name works: once the file
    is there, Ctrl+S stores the macro and Refresh gives the window a database to add a folder to.
    A script's end that loses the macro says what saving it would need."""
    p, real = fresh(source, work, "windows-without-database")
    db = p.parent / "db"
    db.mkdir()
    file, target = db / "Ziruduzoda.dov", real / "Ziruduzoda.dov"
    file.symlink_to(target)
    settings = p.parent / "settings.ini"
    settings.write_text(f"[Quorvane\\Assistants]\nCodeDbPath={db}\n")
    reason = f"the code database '{file}' could not be opened: it is a symbolic link to '{target}', which does not exist"
    session = Session(quorvane, ["--settings", str(settings), "--script", "-", "StockList.vbp"],
                      environment(p.parent / "home"), p)
    session.send(MACRO_TYPED + "key Ctrl+S\n"
                 'menu "Quorvane > Code Database Manager"\nshow window "Code Database Manager"\n'
                 'focus "Code Database Manager" TreeView1\nkey Ctrl+F\n')
    assert "[Add a new folder (disabled)]" in session.out, session.out
    shutil.copyfile(quorvane.parent / "Ziruduzoda.dov", target)
    target.chmod(0o644)
    session.send('click "Macrodefinitions Manager" txtCode\nkey Ctrl+S\n'
                 'click "Code Database Manager" Toolbar2 btnRefresh\nwait 200ms\n'
                 'click "Code Database Manager" Toolbar3 btnAddFolder\ntype Kept\nkey Enter\n')
    status, out, err = session.finish(f"show database {file}\n")
    # The two refusals fail the run; the way they named stored both, and nothing is left unsaved.
    assert status == 1, f"status {status}\n{out}\n{err}"
    expect_refusal(err, [f"The macros could not be saved: {reason}. The changes are kept, unsaved: once the file can "
                         "be opened, Save (Ctrl+S) here stores them.",
                         f"A new folder cannot be added: {reason}; Refresh tries it again"], "without database")
    assert "lose them now" not in err, err
    assert '168 (Ctrl+Alt+D)  off  "Debug.Print 1"' in out and "Kept" in out.split("show database")[-1], out

    # A script that ends with the macro unsaved, the database still not there: the end names why a
    # save in the window would not have stored it.
    target.unlink()
    status, out, err = run(quorvane, p, MACRO_TYPED, settings=str(settings))
    assert status == 1, f"status {status}\n{out}\n{err}"
    assert (f"these windows have changes that were not saved, and lose them now (1 change; {reason}; once it can be "
            "opened, "
            "Save or Ctrl+S in the window, in the script)") in err, err


def emptied_database(quorvane, source, work):
    """The code database emptied to 0 bytes while the windows show it: a new folder and a macro's save
    say the file is empty, never an engine's "no such table"."""
    p, _ = fresh(source, work, "emptied-database")
    db = p.parent / "db"
    db.mkdir()
    file = db / "Ziruduzoda.dov"
    shutil.copyfile(quorvane.parent / "Ziruduzoda.dov", file)
    file.chmod(0o644)
    settings = p.parent / "settings.ini"
    settings.write_text(f"[Quorvane\\Assistants]\nCodeDbPath={db}\n")
    session = Session(quorvane, ["--settings", str(settings), "--script", "-", "StockList.vbp"],
                      environment(p.parent / "home"), p)
    session.send(MACRO_TYPED + 'menu "Quorvane > Code Database Manager"\n')
    os.truncate(file, 0)
    status, out, err = session.finish('focus "Code Database Manager" TreeView1\nkey Ctrl+F\n'
                                      'click "Macrodefinitions Manager" txtCode\nkey Ctrl+S\n')
    assert status == 1, f"status {status}\n{out}\n{err}"
    empty = f"'{file}': it is empty (0 bytes): restore it from a copy."
    expect_refusal(err, [f"The category could not be added: Unrecognized database format {empty}",
                         f"The macros could not be saved: Unrecognized database format {empty}"], "emptied")
    assert "Reserved error" not in err and "corrupted" not in err, err
    assert file.stat().st_size == 0, "the emptied file was written"


def companion_files(quorvane, source, work):
    """The companion file linked either way: the task added is not stored, standard error says so with
    the way; taken, the next opening stores the state, what the file held included."""
    held = "[Agenda]\r\n0=6    Review3    2551    n10   12/13/1999\r\n"
    for case, link, words in [
        ("companion-symlink", symlink_away, ["is a symbolic link", "put a copy of {real}/StockList.qvi in the "
                                                                   "link's place"]),
        ("companion-hardlink", hard_link, ["has other names (hard links)", "give the file a name of its own"]),
    ]:
        p, real = fresh(source, work, case)
        (p / "StockList.qvi").write_bytes(held.encode())
        link(p, real, "StockList.qvi")
        status, out, err = run(quorvane, p, ADD_TASK + "save\n")
        assert status == 1, f"{case}: status {status}\n{out}\n{err}"
        expect_refusal(err, [f"The companion file {p / 'StockList.qvi'} ", "not stored",
                             "to have the state read and stored from the project's next opening on"] +
                       [w.format(real=real) for w in words], case)
        assert "The companion file" not in out, f"{case}: told on standard output\n{out}"
        assert (real / "StockList.qvi").read_bytes() == held.encode(), case
        own_name(p / "StockList.qvi")
        status, out, err = run(quorvane, p, ADD_TASK + "save\n")
        assert status == 0, f"{case}: the way named does not work\n{out}\n{err}"
        stored = (p / "StockList.qvi").read_text(encoding="latin-1")
        assert "Print report" in stored and "Review" in stored, f"{case}:\n{stored}"


def settings_files(quorvane, source, work):
    """The settings file linked either way, named with --settings (refused at the start) or found by
    QUORVANE_SETTINGS (refused when a setting is stored): each says what works instead, and it does."""
    for case, link, at_start, words in [
        ("settings-symlink-option", symlink_away, True, ["is a symbolic link", "name the file it points to "
                                                                               "(--settings {real}/settings.ini)"]),
        ("settings-hardlink-option", hard_link, True, ["has other names (hard links)", "give it a name of its own"]),
        ("settings-symlink-variable", symlink_away, False, ["is a symbolic link", "name the file it points to as the "
                                                            "settings file ({real}/settings.ini) instead"]),
        ("settings-hardlink-variable", hard_link, False, ["has other names (hard links)",
                                                          "give it a name of its own"]),
    ]:
        p, real = fresh(source, work, case)
        (p / "settings.ini").write_text("[Quorvane\\Settings]\nBackup=0\n")
        link(p, real, "settings.ini")
        env = environment(p.parent / "home")
        if at_start:
            status, out, err = run(quorvane, p, OPTIONS_CHANGE, settings=str(p / "settings.ini"), env=env)
            assert status == 2, f"{case}: status {status}\n{err}"
        else:
            env["QUORVANE_SETTINGS"] = str(p / "settings.ini")
            done = subprocess.run([quorvane, "--script", "-", "StockList.vbp"], input=OPTIONS_CHANGE,
                                  capture_output=True, text=True, env=env, cwd=p, timeout=300)
            status, err = done.returncode, done.stderr
            assert status == 1, f"{case}: status {status}\n{err}"
        expect_refusal(err, [str(p / "settings.ini")] + [w.format(real=real) for w in words], case)
        assert "Backup=0" in (real / "settings.ini").read_text(), case
        # The way named: the file pointed to, or the file given a name of its own.
        target = real / "settings.ini" if link is symlink_away else p / "settings.ini"
        if link is hard_link:
            own_name(p / "settings.ini")
        status, out, err = run(quorvane, p, OPTIONS_CHANGE, settings=str(target), env=env)
        assert status == 0, f"{case}: the way named does not work\n{out}\n{err}"
        assert "Backup=1" in target.read_text(), f"{case}: {target.read_text()}"


def damaged_companion(quorvane, source, work):
    """A damaged companion file is read as far as it goes and copied: said on standard error, with the
    copy; the run is no failure."""
    p, _ = fresh(source, work, "companion-damaged")
    (p / "StockList.qvi").write_bytes(b"[Agenda]\r\nthis line is no entry\r\n")
    status, out, err = run(quorvane, p, "echo ran\n")
    assert status == 0, f"status {status}\n{out}\n{err}"
    assert f"quorvane: The companion file {p / 'StockList.qvi'} is damaged" in err, err
    assert str(p / "StockList.qvi.damaged") in err, err
    assert "damaged" not in out, out


def read_only_folder(quorvane, source, work):
    """A folder the user may not write, holding files the user may: the message names the folder and
    says what to do; once the folder lets the user write, the edit, still in the program, is saved."""
    user = "nobody"
    probe = subprocess.run(["setpriv", f"--reuid={user}", "--regid=nogroup", "--clear-groups", "true"],
                           capture_output=True)
    if probe.returncode != 0 or os.geteuid() != 0:
        print(f"read-only folder: skipped (cannot run as {user})")
        return False
    p, _ = fresh(source, work, "read-only-folder")
    home = p.parent / "home"
    home.mkdir()
    for folder in (p.parent, p):
        folder.chmod(0o755)
    home.chmod(0o777)
    for f in p.iterdir():
        f.chmod(0o666)
    probe = subprocess.run(["setpriv", f"--reuid={user}", "--regid=nogroup", "--clear-groups", "test", "-x",
                            str(quorvane)], capture_output=True)
    if probe.returncode != 0:
        print(f"read-only folder: skipped ({user} cannot reach {quorvane})")
        return False
    session = Session(quorvane, ["--settings", str(home / "settings.ini"), "--script", "-", "StockList.vbp"],
                      environment(home), p, user=user)
    session.send(EDIT_MODULE)
    before = (p / "modMain.bas").read_bytes()
    session.child.stdin.write("save\n")
    status, out, err = session.finish()
    assert status == 1, f"status {status}\n{out}\n{err}"
    told = [line for line in err.splitlines() if "modMain.bas" in line and "cannot be written" in line]
    assert told, err
    expect_refusal(told[0], [f"'{p / 'modMain.bas'}' cannot be written: its folder {p} does not let this user "
                             "make files in it (Permission denied)", f"or let this user write in '{p}'"],
                   "read-only folder")
    assert (p / "modMain.bas").read_bytes() == before

    # The other way named: the module and the project file saved as files of a folder the user can write.
    # The project's state (a task) goes with the project file, beside it; nothing is stored, or said
    # to be lost, beside the project file left behind.
    session = Session(quorvane, ["--settings", str(home / "settings.ini"), "--script", "-", "StockList.vbp"],
                      environment(home), p, user=user)
    session.send(EDIT_MODULE + ADD_TASK)
    status, out, err = session.finish(
        f'answer popup "Save modMain As..."\nanswer file "{home / "modMain.bas"}"\n'
        'rightclick "Project Explorer" "StockList/Modules/modMain"\n'
        f'answer popup "Save StockList As..."\nanswer file "{home / "StockList.vbp"}"\n'
        'rightclick "Project Explorer" StockList\n')
    assert status == 0, f"status {status}\n{out}\n{err}"
    assert "' edited" in (home / "modMain.bas").read_text(encoding="latin-1"), out
    assert "modMain.bas" in (home / "StockList.vbp").read_text(encoding="latin-1"), out
    assert (p / "modMain.bas").read_bytes() == before
    assert "Print report" in (home / "StockList.qvi").read_text(encoding="latin-1"), err
    assert "companion file" not in err, err
    assert not (p / "StockList.qvi").exists()

    # The way named: the folder made writable for the user, the same run saves the edit.
    session = Session(quorvane, ["--settings", str(home / "settings.ini"), "--script", "-", "StockList.vbp"],
                      environment(home), p, user=user)
    session.send(EDIT_MODULE)
    p.chmod(0o777)
    status, out, err = session.finish("save\n")
    assert status == 0, f"status {status}\n{out}\n{err}"
    assert "' edited" in (p / "modMain.bas").read_text(encoding="latin-1")
    return True


def main():
    quorvane, source, work = pathlib.Path(sys.argv[1]).resolve(), pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    work.chmod(0o755)
    ide_files(quorvane, source, work)
    read_only_files(quorvane, source, work)
    windows_without_database(quorvane, source, work)
    emptied_database(quorvane, source, work)
    companion_files(quorvane, source, work)
    settings_files(quorvane, source, work)
    damaged_companion(quorvane, source, work)
    read_only_folder(quorvane, source, work)
    return 0


if __name__ == "__main__":
    sys.exit(main())
