#!/usr/bin/env python3
"""The sample project's check (examples/generate_stocklist.py --check), on copies of the sample: it
passes the sample as shipped, names each file a session changed, added or removed, and writes
nothing (a changed file stays as it was found).

usage: check_sample_check.py SOURCE_DIR
"""
import os
import shutil
import subprocess
import sys
import tempfile

CASES = [
    ("as shipped", None, 0, None),
    ("a saved module", ("append", "modMain.bas"), 1, "changed: modMain.bas"),
    ("a companion file", ("add", "StockList.qvi"), 1, "added: StockList.qvi"),
    ("a backup", ("add", "frmMain.frm.bak"), 1, "added: frmMain.frm.bak"),
    ("a deleted file", ("remove", "ReadMe.txt"), 1, "missing: ReadMe.txt"),
]


def main():
    source = sys.argv[1]
    faults = []
    for name, change, status, named in CASES:
        with tempfile.TemporaryDirectory() as work:
            shutil.copy(os.path.join(source, "examples", "generate_stocklist.py"), work)
            shutil.copytree(os.path.join(source, "examples", "StockList"), os.path.join(work, "StockList"))
            path = os.path.join(work, "StockList", change[1]) if change else None
            if change and change[0] == "append":
                with open(path, "ab") as f:
                    f.write(b"' saved\r\n")
            elif change and change[0] == "add":
                with open(path, "wb") as f:
                    f.write(b"[Workbench]\r\n")
            elif change:
                os.remove(path)
            before = open(path, "rb").read() if change and change[0] != "remove" else None
            done = subprocess.run([sys.executable, os.path.join(work, "generate_stocklist.py"), "--check"],
                                  capture_output=True, text=True, timeout=60)
            if done.returncode != status or (named and named not in done.stderr):
                faults.append(f"{name}: status {done.returncode}, printed:\n{done.stdout}{done.stderr}")
            if before is not None and open(path, "rb").read() != before:
                faults.append(f"{name}: the check wrote {change[1]}")
            if change and change[0] == "remove" and os.path.exists(path):
                faults.append(f"{name}: the check wrote {change[1]} back")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
