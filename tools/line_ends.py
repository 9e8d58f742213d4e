#!/usr/bin/env python3
"""Copies a VB project folder with the line ends of its text files rewritten in one shape, and
tries the code automation's round trip on such copies.

    tools/line_ends.py copy SHAPE SOURCE_FOLDER TARGET_FOLDER [--no-final]
    tools/line_ends.py roundtrip QUORVANE SOURCE_FOLDER WORK_FOLDER [--shape SHAPE ...] [--operation OP ...]

Files edited by several tools mix line ends; these copies let the code automation's round trip
(insert error handlers, line numbers or custom code, remove them, compare the bytes) be tried on
any real project in each shape the file layer reads:

    crlf        every line ends in CRLF (what VB6 writes)
    lf          every line ends in LF
    cr          every line ends in CR alone (old Macintosh editors)
    mixed       CRLF and LF alternate line by line
    lone-cr     mixed, and in the code every seventh line end is a CR alone, which joins two lines
                into one whose text holds the CR (project and group files stay mixed: a CR inside
                one of their lines would join two entries)
    cr-majority mostly CR alone, every fifth line CRLF and every fifth LF

--no-final leaves the last line of every text file without a line end.  Other files (.frx, .res,
...) are copied as they are.  The target folder must not exist yet.

roundtrip makes a copy of SOURCE_FOLDER under WORK_FOLDER in each shape (and each without final
line ends), then for every project file in it runs the built QUORVANE program: error handlers,
line numbers, both, and custom code inserted into the whole project and removed again, in one run
and in two runs, each followed by a save (--operation handlers, numbers, both or custom picks
some).  Every project, group and component file must come back byte for byte (but for the entry
lines the error handlers' remover leaves, "On Error Goto 0" at the top of each procedure's body,
in a file of CRs below the empty lines that end in LF under its header); those
that do not are listed, and the status is 1.  A module whose own line numbers the remover takes
out too does not come back either.
"""
import argparse
import difflib
import os
import re
import shutil
import subprocess
import sys

SHAPES = ("crlf", "lf", "cr", "mixed", "lone-cr", "cr-majority")
CODE_FILES = {".bas", ".cls", ".frm", ".ctl", ".pag", ".dob", ".dsr"}
PROJECT_FILES = {".vbp", ".vbg"}


def split_lines(data):
    """The lines of `data` without their ends (CRLF, LF or CR), and whether the last had one."""
    lines = re.split(rb"\r\n|\n|\r", data)
    final = data.endswith((b"\n", b"\r"))
    if final:
        lines.pop()
    return lines, final


def code_start(lines):
    """The index of the first line after a component's header (designer block, attributes)."""
    start = 0
    for i, line in enumerate(lines):
        if line.lstrip().lower().startswith(b"attribute vb_") and b"." not in line.split(b"=")[0]:
            start = i + 1
    return start


def end_of(shape, index, in_code):
    if shape == "crlf":
        return b"\r\n"
    if shape == "lf":
        return b"\n"
    if shape == "cr":
        return b"\r"
    if shape == "cr-majority":
        return {1: b"\r\n", 3: b"\n"}.get(index % 5, b"\r")
    if shape == "lone-cr" and in_code and index % 7 == 3:
        return b"\r"
    return b"\n" if index % 2 else b"\r\n"


def shaped(data, shape, ext, no_final):
    lines, final = split_lines(data)
    if not lines:
        return data
    if ext in PROJECT_FILES and shape == "lone-cr":
        shape = "mixed"
    first_code = code_start(lines) if ext in CODE_FILES else len(lines)
    out = bytearray()
    for i, line in enumerate(lines):
        out += line
        last = i + 1 == len(lines)
        if last and (no_final or not final):
            break
        end = end_of(shape, i, first_code <= i)
        # A lone CR before a line that is empty and ends in LF would read as one CRLF.
        if end == b"\r" and not last and not lines[i + 1] and end_of(shape, i + 1, first_code <= i + 1) == b"\n":
            end = b"\r\n"
        out += end
    return bytes(out)


def make_copy(shape, source, target, no_final):
    shutil.copytree(source, target, symlinks=True)
    # The copy is the user's own, also of a read-only source.
    for parent, folders, names in os.walk(target):
        for name in folders + names:
            path = os.path.join(parent, name)
            if not os.path.islink(path):
                os.chmod(path, os.stat(path).st_mode | 0o200)
    changed = 0
    for path in text_files(target):
        with open(path, "rb") as f:
            data = f.read()
        if b"\0" in data:
            continue
        new = shaped(data, shape, os.path.splitext(path)[1].lower(), no_final)
        if new != data:
            with open(path, "wb") as f:
                f.write(new)
            changed += 1
    return changed


def text_files(folder):
    for parent, _, names in os.walk(folder):
        for name in sorted(names):
            path = os.path.join(parent, name)
            ext = os.path.splitext(name)[1].lower()
            if not os.path.islink(path) and (ext in CODE_FILES or ext in PROJECT_FILES):
                yield path


def snapshot(folder):
    files = {}
    for path in text_files(folder):
        with open(path, "rb") as f:
            files[os.path.relpath(path, folder)] = f.read()
    return files


def tokens(data):
    """The lines of `data` with their ends, split at every line end."""
    return re.findall(rb"[^\r\n]*(?:\r\n|\n|\r)|[^\r\n]+$", data)


ENTRY_LEFT = re.compile(rb"^\s*On Error Goto 0\s*$", re.IGNORECASE)


def came_back(before, after, handlers):
    """Whether `after` is `before` byte for byte, but for the entry lines that the error handlers'
    remover leaves switched off ("On Error Goto 0", one under each procedure's header)."""
    if before == after or not handlers:
        return before == after
    old, new = tokens(before), tokens(after)
    for tag, i1, i2, j1, j2 in difflib.SequenceMatcher(None, old, new, autojunk=False).get_opcodes():
        if tag == "equal":
            continue
        if tag != "insert" or not all(ENTRY_LEFT.match(t.rstrip(b"\r\n")) for t in new[j1:j2]):
            return False
    return True


def first_component(vbp):
    """The name of the first component with code that the project file lists, or None."""
    with open(vbp, "rb") as f:
        entries = re.split(rb"\r\n|\n|\r", f.read())
    for entry in entries:
        key, _, value = entry.partition(b"=")
        if key.lower() not in (b"module", b"class", b"form", b"usercontrol", b"propertypage", b"userdocument"):
            continue
        file = value.split(b";")[-1].strip().decode("latin-1").replace("\\", "/")
        path = os.path.join(os.path.dirname(vbp), file)
        try:
            with open(path, "rb") as f:
                found = re.search(rb'Attribute VB_Name = "([^"]+)"', f.read())
        except OSError:
            continue
        if found:
            return found.group(1).decode("latin-1")
    return None


# (name, error handlers, line numbers); neither is custom code.
OPERATIONS = (("handlers", True, False), ("numbers", False, True), ("both", True, True), ("custom", False, False))


def automation(inserting, component, handlers, numbers):
    """A script that inserts (or removes) the operation's code in the whole project and saves."""
    on = {True: "on", False: "off"}
    if handlers or numbers:
        dialog = "FEHInsert" if inserting else "FEHRemove"
        menu = ("Insert" if inserting else "Remove") + " Error Handlers/Line Numbers"
        steps = f"set chkEH {on[handlers]} ; set chkLN {on[numbers]}"
    else:
        dialog = "FCCInsert" if inserting else "FCCRemove"
        menu = ("Insert" if inserting else "Remove") + " Custom Code"
        steps = 'set txtCode "Debug.Print ""{ComponentName}.{MemberName}"""' if inserting else ""
    steps = " ; ".join(part for part in ("click optScope(2)", steps, "click cmdStart") if part)
    return f"code {component} 1 1\nanswer dialog {dialog} {steps}\nmenu \"Quorvane > {menu}\"\nsave\n"


def run_quorvane(quorvane, folder, vbp, script, home):
    env = dict(os.environ)
    env.pop("QUORVANE_SETTINGS", None)
    env.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"), XDG_DATA_HOME=os.path.join(home, "data"),
               XDG_STATE_HOME=os.path.join(home, "state"))
    done = subprocess.run([quorvane, "--script", "-", vbp], cwd=folder, env=env, input=script,
                          capture_output=True, text=True, timeout=3600)
    return done.returncode, done.stdout + done.stderr


def roundtrip(args):
    shapes = args.shape or list(SHAPES)
    os.makedirs(args.work, exist_ok=True)
    failures = 0
    tried = 0
    for shape in shapes:
        for no_final in (False, True):
            label = shape + ("-no-final" if no_final else "")
            for op, handlers, numbers in (o for o in OPERATIONS if not args.operation or o[0] in args.operation):
                for runs in (1, 2):
                    target = os.path.join(args.work, f"{label}-{op}-{runs}")
                    shutil.rmtree(target, ignore_errors=True)
                    make_copy(shape, args.source, os.path.join(target, "project"), no_final)
                    folder = os.path.join(target, "project")
                    before = snapshot(folder)
                    home = os.path.join(target, "home")
                    for vbp in sorted(p for p in before if p.lower().endswith(".vbp")):
                        component = first_component(os.path.join(folder, vbp))
                        if component is None:
                            continue
                        insert = automation(True, component, handlers, numbers)
                        remove = automation(False, component, handlers, numbers)
                        for script in ([insert + remove] if runs == 1 else [insert, remove]):
                            status, output = run_quorvane(args.quorvane, folder, vbp, script, home)
                            if status != 0:
                                errors = [line for line in output.splitlines() if "error" in line.lower()]
                                print(f"{target}: {vbp}: quorvane ended with status {status}")
                                print("\n".join(errors[:5]))
                                failures += 1
                                break
                    after = snapshot(folder)
                    changed = [name for name in before
                               if name not in after or not came_back(before[name], after[name], handlers)]
                    tried += 1
                    for name in changed:
                        print(f"{target}: {name} changed")
                    failures += len(changed)
    print(f"{tried} copies tried, {failures} files changed or runs failed")
    return 1 if failures else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest="command", required=True)
    copy = commands.add_parser("copy", help="copy a project folder in one line-end shape")
    copy.add_argument("shape", choices=SHAPES)
    copy.add_argument("source")
    copy.add_argument("target")
    copy.add_argument("--no-final", action="store_true", help="no line end after the last line of a file")
    trip = commands.add_parser("roundtrip", help="insert and remove code in copies of every shape")
    trip.add_argument("quorvane")
    trip.add_argument("source")
    trip.add_argument("work")
    trip.add_argument("--shape", action="append", choices=SHAPES, help="only these shapes (repeatable)")
    trip.add_argument("--operation", action="append", choices=[o[0] for o in OPERATIONS],
                      help="only these operations (repeatable)")
    args = parser.parse_args()
    if not os.path.isdir(args.source):
        sys.exit(f"line_ends.py: '{args.source}' is not a folder")
    if args.command == "roundtrip":
        args.quorvane = os.path.abspath(args.quorvane)
        sys.exit(roundtrip(args))
    if os.path.exists(args.target):
        sys.exit(f"line_ends.py: '{args.target}' exists already")
    changed = make_copy(args.shape, args.source, args.target, args.no_final)
    print(f"{args.target}: {changed} files in shape {args.shape}{' without final line ends' if args.no_final else ''}")


if __name__ == "__main__":
    main()
