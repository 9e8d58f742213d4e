#!/usr/bin/env python3
"""A group's changes go the ways a project's go, through the real paths, with quorvane as a child
process on the sample project and a second project beside it (two projects open make a group):

  - at a terminal (a pseudo-terminal quorvane controls), a Save Group As into a folder that does not
    exist fails naming that folder; `quit` (and Ctrl-D) then asks about the group: Cancel stays,
    No leaves without a group file, Yes asks for its file again and writes it;
  - a script that ends with the group changed lists it on standard error (the save that failed
    fails the script);
  - SIGTERM keeps the group as a recovery copy, beside its file (a group opened from one) or in the
    state folder (a group never saved, its projects by their whole paths), and the next start names
    the copy; the copy, put in place, opens as the group.

usage: run_group_changes.py QUORVANE SOURCE_DIR WORK_DIR
"""
import os
import pathlib
import shutil
import signal
import subprocess
import sys

from run_ends_mid_save import Child
from run_ways_out import environment, wait_until

OTHER_MODULE = b'Attribute VB_Name = "modOther"\r\nPublic Sub O()\r\nEnd Sub\r\n'
OTHER_VBP = b'Type=Exe\r\nModule=modOther; modOther.bas\r\nName="Other"\r\n'
GROUP = b"VBGROUP 5.0\r\nStartupProject=StockList\\StockList.vbp\r\nProject=Other\\Other.vbp\r\n"
NEVER_SAVED = "Group1 (never saved)"


def two_projects(source, work):
    """The sample project and Other beside it, each in a folder of its own under `work`."""
    shutil.rmtree(work, ignore_errors=True)
    shutil.copytree(source / "examples" / "StockList", work / "StockList")
    (work / "Other").mkdir()
    (work / "Other" / "modOther.bas").write_bytes(OTHER_MODULE)
    (work / "Other" / "Other.vbp").write_bytes(OTHER_VBP)
    return [str(work / "StockList" / "StockList.vbp"), str(work / "Other" / "Other.vbp")]


def group_files(work):
    return sorted(p.relative_to(work) for p in work.rglob("*.vbg*"))


class Prompt:
    """quorvane at its prompt on a terminal of its own."""

    def __init__(self, quorvane, work, env, files):
        self.child = Child([quorvane, "--settings", str(work / "settings.ini"), *files], env, work,
                           terminal_input=True)
        self.prompts = 1
        wait_until("the prompt", lambda: self.child.out.has("quorvane> "))

    def shown(self):
        return self.child.out.text

    def type(self, line, then):
        """Types `line` and Enter, and waits until the screen shows `then` once more than before."""
        count = self.shown().count(then)
        os.write(self.child.master, line.encode() + b"\r")
        wait_until(f"{then!r} after {line!r}", lambda: self.shown().count(then) > count)

    def key(self, key, then):
        count = self.shown().count(then)
        os.write(self.child.master, key)
        wait_until(f"{then!r} after {key!r}", lambda: self.shown().count(then) > count)

    def failed_save_as(self, work):
        """save --all with the group's file answered in a folder that does not exist."""
        self.type("save --all", "Save File As")
        self.type(str(work / "gone" / "Both.vbg"), "quorvane> ")
        shown = self.shown()
        assert f"Path not found: '{work / 'gone'}'" in shown and "make it first" in shown, shown

    def finish(self):
        status, out, _ = self.child.finish()
        return status, out


def at_the_prompt(quorvane, source, work, env):
    """Each answer to the question `quit` (or Ctrl-D) asks after a failed Save Group As."""
    answers = {
        # Cancel stays at the prompt, and the next quit asks again.
        "cancel": [("quit", "(Yes/No/Cancel)"), ("c", "quorvane> "), ("quit", "(Yes/No/Cancel)"), ("n", None)],
        "no": [("quit", "(Yes/No/Cancel)"), ("n", None)],
        "ctrl-d": [(b"\x04", "(Yes/No/Cancel)"), ("n", None)],
        # Yes saves the group, asking for its file again: the folder that was missing is left alone.
        "yes": [("quit", "(Yes/No/Cancel)"), ("y", "Save File As"), ("{work}/Both.vbg", None)],
    }
    for name, steps in answers.items():
        folder = work / name
        p = Prompt(quorvane, folder, env, two_projects(source, folder))
        p.failed_save_as(folder)
        for typed, then in steps:
            if isinstance(typed, bytes):
                p.key(typed, then)
            elif then:
                p.type(typed, then)
            else:
                os.write(p.child.master, typed.replace("{work}", str(folder)).encode() + b"\r")
        status, out = p.finish()
        assert status == 0, f"{name}: status {status}\n{out}"
        asked = out[out.find("Save changes to the following files?"):]
        assert NEVER_SAVED in asked[:asked.find("(Yes/No/Cancel)")], f"{name}: the group was not asked about\n{out}"
        if name == "cancel":
            assert out.count("Save changes to the following files?") == 2, f"cancel: not asked again\n{out}"
        expected = [pathlib.Path("Both.vbg")] if name == "yes" else []
        assert group_files(folder) == expected, f"{name}: {group_files(folder)}\n{out}"
        if name == "yes":
            assert (folder / "Both.vbg").read_bytes() == GROUP, (folder / "Both.vbg").read_bytes()


def at_a_scripts_end(quorvane, source, work, env):
    """The failed save fails the script, and its end lists the group with the files not saved."""
    files = two_projects(source, work)
    done = subprocess.run([quorvane, "--settings", str(work / "settings.ini"), "--script", "-", *files],
                          input=f"answer file {work / 'gone' / 'Both.vbg'}\nsave --all\n", capture_output=True,
                          text=True, env=env)
    assert done.returncode == 1, done
    listed = done.stderr[done.stderr.find("these files have changes that were not saved"):]
    assert f"\n  {NEVER_SAVED}\n" in listed, done.stderr
    assert f"Path not found: '{work / 'gone'}'" in done.stderr, done.stderr
    assert group_files(work) == [], group_files(work)


def start(quorvane, work, env, files):
    """A run that does nothing: its standard error."""
    done = subprocess.run([quorvane, "--settings", str(work / "settings.ini"), "--script", "-", *files],
                          input="", capture_output=True, text=True, env=env)
    assert done.returncode == 0, done
    return done.stderr


def end_by_sigterm(quorvane, work, env, files, script):
    child = Child([quorvane, "--settings", str(work / "settings.ini"), "--script", "-", *files], env, work,
                  terminal_input=False)
    child.send(script + "echo ready\n")
    wait_until("the script to be ready", lambda: child.out.has("ready"))
    child.process.send_signal(signal.SIGTERM)
    status, _, err = child.finish()
    assert status == 128 + signal.SIGTERM, f"status {status}\n{err}"
    return err


def at_sigterm(quorvane, source, work, env):
    """SIGTERM keeps the group's copy; the next start names it, and the copy opens as the group."""
    # A group opened from its file, one of its three projects closed: the copy is beside the file.
    folder = work / "opened"
    two_projects(source, folder)
    shutil.copytree(folder / "Other", folder / "Third")
    (folder / "Third" / "Other.vbp").write_bytes(OTHER_VBP.replace(b'"Other"', b'"Third"'))
    group = folder / "Both.vbg"
    written = GROUP + b"Project=Third\\Other.vbp\r\n"
    group.write_bytes(written)
    err = end_by_sigterm(quorvane, folder, env, [str(group)], "close Third\n")
    assert f"  {group}\n    -> {group}.recovered\n" in err, err
    assert group.read_bytes() == written, "the group file itself was written"
    assert (folder / "Both.vbg.recovered").read_bytes() == GROUP, (folder / "Both.vbg.recovered").read_bytes()
    told = start(quorvane, folder, env, [str(group)])
    assert f"recovery copy of the group Both.vbg kept in {folder}:\n  {group}.recovered (of {group})" in told, told

    # A group never saved: kept in the state folder under its name, its projects by their whole paths.
    folder = work / "never-saved"
    files = two_projects(source, folder)
    err = end_by_sigterm(quorvane, folder, env, files, "")
    copy = pathlib.Path(env["XDG_STATE_HOME"]) / "quorvane" / "recovered" / "Group1.vbg.recovered"
    assert f"  {NEVER_SAVED}\n    -> {copy}\n" in err, err
    assert group_files(folder) == [], group_files(folder)
    told = start(quorvane, folder, env, files[:1])
    assert f"recovery copy of groups never saved kept in {copy.parent}:\n  {copy} (of Group1.vbg (never saved))" in told, \
        told
    assert "a group never saved has no file yet" in told, told
    # The way on the start names works: the copy put where a group file goes opens both projects.
    shutil.copy(copy, folder / "Elsewhere.vbg")
    done = subprocess.run([quorvane, "--settings", str(folder / "settings.ini"), "--script", "-",
                           str(folder / "Elsewhere.vbg")], input="show project\n", capture_output=True, text=True,
                          env=env)
    assert done.returncode == 0 and "StockList (StockList.vbp)" in done.stdout and "Other (Other.vbp)" in done.stdout, \
        done


def main():
    quorvane, source, work = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    env = environment(work)
    at_the_prompt(quorvane, source, work / "prompt", env)
    at_a_scripts_end(quorvane, source, work / "script", env)
    at_sigterm(quorvane, source, work / "sigterm", env)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except AssertionError as e:
        print(e)
        sys.exit(1)
