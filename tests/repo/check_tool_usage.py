#!/usr/bin/env python3
"""Each command of tools/ says how it is used before it builds, installs or writes anything: asked
for it (--help, -h), on standard output with the status 0; given an argument it cannot use, on
standard error with the status 2.

usage: check_tool_usage.py SOURCE_DIR
"""
import os
import subprocess
import sys
import tempfile

MISUSED = [
    ("build.sh", []),
    ("build.sh", ["--target", "quorvane"]),
    ("build.sh", ["build-x", "--target"]),
    ("test.sh", ["--bogus"]),
    ("tour.sh", ["--bogus"]),
    ("fuzz.sh", ["--bogus"]),
    ("install-deps.sh", ["--bogus"]),
]


def main():
    source = os.path.abspath(sys.argv[1])
    tools = sorted(f for f in os.listdir(os.path.join(source, "tools")) if f.endswith(".sh"))
    asked = [(tool, [flag], 0) for tool in tools for flag in ("--help", "-h")]
    cases = asked + [(tool, args, 2) for tool, args in MISUSED]
    faults = []
    with tempfile.TemporaryDirectory() as work:
        for tool, args, status in cases:
            done = subprocess.run(["bash", os.path.join(source, "tools", tool), *args], cwd=work,
                                  capture_output=True, text=True, timeout=60)
            what = " ".join(["tools/" + tool, *args])
            said, other = (done.stdout, done.stderr) if status == 0 else (done.stderr, done.stdout)
            where = "standard output" if status == 0 else "standard error"
            told = said.startswith(f"usage: tools/{tool}") if status == 0 else f"usage: tools/{tool}" in said
            if done.returncode != status or not told or other:
                faults.append(f"{what}: wanted the usage on {where} with status {status}; got status "
                              f"{done.returncode}, standard output:\n{done.stdout}standard error:\n{done.stderr}")
            if os.listdir(work):
                faults.append(f"{what}: left {os.listdir(work)} behind")
    for fault in faults:
        print(fault)
    print(f"{len(cases)} cases checked")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
