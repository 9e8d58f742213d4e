#!/usr/bin/env python3
"""Checks that every test of the build runs with the home, configuration, data, state and temporary
folders of the build (tmux's too: it places its sockets by TMUX_TMPDIR, not by TMPDIR), and the
settings file of the build: so no test, and no program a test starts, writes into the home of
whoever runs the tests (the add-in's code database, the settings, the prompt's history) or the
machine's temporary folder.  Each test's environment is read from CTest itself: its ENVIRONMENT
property and the `env VAR=VALUE ...` its command starts with.

usage: check_test_homes.py CTEST BUILD_DIR
"""
import json
import os
import subprocess
import sys

FOLDERS = ("HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "TMPDIR", "TMUX_TMPDIR",
           "QUORVANE_SETTINGS")


def environment(test):
    env = {}
    command = test.get("command") or []
    if command and os.path.basename(command[0]) == "env":
        for word in command[1:]:
            if "=" not in word or word.startswith("-"):
                break
            key, value = word.split("=", 1)
            env[key] = value
    for prop in test.get("properties", []):
        if prop.get("name") == "ENVIRONMENT":
            for assignment in prop.get("value", []):
                key, _, value = assignment.partition("=")
                env[key] = value
    return env


def inside(path, folder):
    path, folder = os.path.realpath(path), os.path.realpath(folder)
    return os.path.commonpath([path, folder]) == folder


def main():
    ctest, build = sys.argv[1], sys.argv[2]
    listed = subprocess.run([ctest, "--test-dir", build, "--show-only=json-v1"], capture_output=True, text=True,
                            check=True)
    tests = json.loads(listed.stdout).get("tests", [])
    faults = []
    for test in tests:
        env = environment(test)
        for name in FOLDERS:
            value = env.get(name)
            if value is None:
                faults.append(f"{test['name']}: {name} is not set: it would lie outside the build "
                              "(the user's own, or /tmp)")
            elif not os.path.isabs(value) or not inside(value, build):
                faults.append(f"{test['name']}: {name}={value} lies outside the build folder {build}")
    if not tests:
        faults.append(f"ctest lists no tests in {build}")
    for fault in faults:
        print(fault)
    print(f"{len(tests)} tests checked")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
