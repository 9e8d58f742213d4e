#!/usr/bin/env bash
# Builds quorvane (installing the missing packages first when run as root) and runs the tour of the
# sample project, on a copy in a temporary folder so that the repository is never written.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
if [ "$(id -u)" -eq 0 ]; then
  tools/install-deps.sh
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build --target quorvane codedb_file
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r examples/. "$work/"
# The suite stores its buffers in the code database when it disconnects: it gets a copy, so the
# empty database the build ships stays as it is.  Its folder is relative to the tour's folder.
mkdir -p "$work/db"
cp build/Ziruduzoda.dov "$work/db/"
printf '[Quorvane\\Assistants]\nCodeDbPath=db\n' > "$work/settings.ini"
cd "$work"
echo "--- quorvane --script tour.qvs StockList/StockList.vbp (in $work)"
"$root/build/quorvane" --settings "$work/settings.ini" --script tour.qvs StockList/StockList.vbp
