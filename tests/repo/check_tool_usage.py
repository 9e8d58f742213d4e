#!/usr/bin/env python3
"""Each command of tools/ given no argument it can use says how it is used, on standard error with
the status 2, before it builds, installs or writes anything.

usage: check_tool_usage.py SOURCE_DIR
"""
import os
import subprocess
import sys
import tempfile

CASES = [
    ("build.sh", []),
    ("build.sh", ["--help"]),
    ("build.sh", ["--target", "quorvane"]),
    ("build.sh", ["build-x", "--target"]),
    ("test.sh", ["--bogus"]),
    ("tour.sh", ["--bogus"]),
    ("fuzz.sh", ["--bogus"]),
]


def main():
    source = sys.argv[1]
    faults = []
    with tempfile.TemporaryDirectory() as work:
        for tool, args in CASES:
            done = subprocess.run(["bash", os.path.join(source, "tools", tool), *args], cwd=work,
                                  capture_output=True, text=True, timeout=60)
            what = " ".join(["tools/" + tool, *args])
            if done.returncode != 2 or f"usage: tools/{tool}" not in done.stderr:
                faults.append(f"{what}: status {done.returncode}, printed:\n{done.stdout}{done.stderr}")
            if os.listdir(work):
                faults.append(f"{what}: left {os.listdir(work)} behind")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
