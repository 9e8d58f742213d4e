#!/usr/bin/env python3
"""The compiler cache serves a clone in another folder only when no compile command, and no batch of
the batch build, names the folder of the clone: a path in a definition, or a batch that includes its
files by absolute path, makes every file it reaches compile again.  This reads the build's compile
commands and batches and names each place the source or build folder appears, beyond the include
folders, the prefix map and the file compiled, which ccache and the compiler name relative to it.

usage: check_compile_commands.py SOURCE_DIR BUILD_DIR
"""
import json
import os
import re
import shlex
import sys

# The one file told the folders, so that the tests find them (compiled on its own).
TOLD = "tests/support/BuildPaths.cpp"


def faults(source, build):
    found = []
    folders = [os.path.realpath(source), os.path.realpath(build)]
    for entry in json.load(open(os.path.join(build, "compile_commands.json"))):
        file = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
        if os.path.relpath(file, folders[0]) == TOLD:
            continue
        args = shlex.split(entry["command"])
        skip = False
        for arg in args[1:]:
            if skip:
                skip = False
                continue
            if arg in ("-o", "-MT", "-MF", "-I", "-isystem"):
                # Outputs are named relative to the build; a separate include folder is a path ccache rewrites.
                skip = True
                continue
            if arg.startswith(("-I", "-isystem", "-ffile-prefix-map=", "-fdebug-prefix-map=")):
                continue
            if os.path.normpath(os.path.join(entry["directory"], arg)) == file:
                continue
            if any(f in arg for f in folders):
                found.append(f"{os.path.relpath(file, folders[1])}: {arg}")
        if re.search(r"\.batches/batch_\d+\.cpp$", file) or "/Unity/" in file:
            text = open(file, encoding="utf-8").read()
            for line in text.splitlines():
                if line.startswith("#include") and any(f in line for f in folders):
                    found.append(f"{os.path.relpath(file, folders[1])}: {line}")
    return found


def main():
    source, build = sys.argv[1], sys.argv[2]
    found = faults(source, build)
    for fault in found:
        print("names the clone's folder:", fault)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
