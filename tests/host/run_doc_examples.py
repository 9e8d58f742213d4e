#!/usr/bin/env python3
"""Runs every script example of the README and of docs/*.md (the ```qvs blocks) with the built
quorvane, each on a fresh copy of the sample project, with settings, data and state folders of its
own, so that a documented example that stops working fails the tests.

usage: run_doc_examples.py QUORVANE SOURCE_DIR WORK_DIR
A block's info string may add options: ```qvs --save
"""
import os
import pathlib
import re
import shutil
import subprocess
import sys

BLOCK = re.compile(r"^```qvs([^\n]*)\n(.*?)^```", re.M | re.S)


def examples(source):
    docs = [source / "README.md"] + sorted((source / "docs").glob("*.md"))
    for doc in docs:
        text = doc.read_text(encoding="utf-8")
        for m in BLOCK.finditer(text):
            line = text.count("\n", 0, m.start()) + 1
            yield doc.relative_to(source), line, m.group(1).split(), m.group(2)


def run(quorvane, source, work, doc, line, options, script):
    folder = work / f"{doc.stem}-{line}"
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(source / "examples" / "StockList", folder)
    (folder / "example.qvs").write_text(script, encoding="utf-8")
    env = dict(os.environ)
    env.pop("QUORVANE_SETTINGS", None)
    env.update(HOME=str(folder / "home"), XDG_CONFIG_HOME=str(folder / "config"),
               XDG_DATA_HOME=str(folder / "data"), XDG_STATE_HOME=str(folder / "state"))
    args = [quorvane, *options, "--script", "example.qvs", "StockList.vbp"]
    done = subprocess.run(args, cwd=folder, env=env, stdin=subprocess.DEVNULL, capture_output=True,
                          text=True, timeout=300)
    if done.returncode == 0:
        return True
    print(f"{doc}:{line}: the example failed (status {done.returncode}) in {folder}\n"
          f"{done.stderr}--- output ---\n{done.stdout}")
    return False


def main():
    quorvane, source, work = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    found = list(examples(source))
    if not found:
        print("no ```qvs examples found in the README or docs/")
        return 1
    ok = all([run(quorvane, source, work, *e) for e in found])
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
