#!/usr/bin/env bash
# Builds the two programs, quorvane and carryover (installing the missing packages first when run as
# root), and runs the tour of the sample project, on a copy in a temporary folder so that the
# repository is never written.
#   tools/tour.sh [--keep]
# --keep leaves the folder (the saved files, the .bak copies, the .qvi companion file, the settings
# and the code database) to be looked at; its path is printed.
set -euo pipefail
synopsis="usage: tools/tour.sh [--keep]"
keep=0
for arg in "$@"; do
  case "$arg" in
    --keep) keep=1 ;;
    -h|--help) echo "$synopsis"; exit 0 ;;
    *) echo "$synopsis" >&2; exit 2 ;;
  esac
done
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
if [ "$(id -u)" -eq 0 ]; then
  tools/install-deps.sh
fi
# The tour's expectations are those of the sample project as shipped: a changed one is named first.
python3 examples/generate_stocklist.py --check
tools/build.sh build --target quorvane --target carryover --target codedb_file -- -DCMAKE_BUILD_TYPE=RelWithDebInfo
work="$(mktemp -d)"
if [ "$keep" -eq 1 ]; then
  trap 'echo "--- kept: $work"' EXIT
else
  trap 'rm -rf "$work"' EXIT
fi
cp -r examples/. "$work/"
# The suite stores its buffers in the code database when it disconnects: it gets a writable copy
# of the read-only empty one the build ships.  Its folder is relative to the tour's folder.  The
# user's data and state folders are the tour's own too, so nothing outside it is written.
mkdir -p "$work/db"
install -m 644 build/Ziruduzoda.dov "$work/db/"
printf '[Quorvane\\Assistants]\nCodeDbPath=db\n' > "$work/settings.ini"
export XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state"
cd "$work"
echo "--- quorvane --settings settings.ini --script tour.qvs StockList/StockList.vbp (in $work)"
"$root/build/quorvane" --settings "$work/settings.ini" --script tour.qvs StockList/StockList.vbp
