#!/usr/bin/env bash
# Checks that every source file (product, tests, benchmarks) compiles on its own.  The builds compile
# a folder's files a batch at a time, where a file that misses an include builds on what a neighbour
# included; here each file is parsed and checked alone, with the flags of a file-by-file build
# (-DQV_UNITY=OFF) and its warnings as errors, without generating code, which costs about half of
# compiling every file on its own.
#   tools/compile_each.sh [-j N]
# The configured folder is build-each/; the compiler's words for each file that fails are printed.
set -euo pipefail
synopsis="usage: tools/compile_each.sh [-j N]"
cd "$(dirname "$0")/.."
while [ $# -gt 0 ]; do
  case "$1" in
    -j) export QV_JOBS="$2"; shift 2 ;;
    -j*) export QV_JOBS="${1#-j}"; shift ;;
    -h|--help) echo "$synopsis"; exit 0 ;;
    *) echo "$synopsis" >&2; exit 2 ;;
  esac
done
jobs="${QV_JOBS:-${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}}"
dir=build-each
mkdir -p "$dir"
if ! cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQV_UNITY=OFF -DQV_BENCH=ON > "$dir/configure.log" 2>&1; then
  cat "$dir/configure.log" >&2
  exit 1
fi
# One line per file: its folder, then its compile command without the object it would write.
python3 - "$dir/compile_commands.json" > "$dir/commands" <<'EOF'
import json, shlex, sys
for entry in json.load(open(sys.argv[1])):
    args = shlex.split(entry["command"])
    if args and args[0].endswith("ccache"):
        args = args[1:]
    i = args.index("-o")
    del args[i:i + 2]
    args = [a for a in args if a != "-c"]
    args.insert(1, "-fsyntax-only")
    print(shlex.quote(entry["directory"]) + "\t" + " ".join(shlex.quote(a) for a in args))
EOF
count=$(wc -l < "$dir/commands")
failed="$dir/failed"
rm -rf "$failed"
mkdir -p "$failed"
export failed
# Each failure's compiler output goes to a file of its own, so that two files failing at once do not
# interleave.
tr '\n' '\0' < "$dir/commands" | xargs -0 -P "$jobs" -n 1 bash -c '
  IFS=$'"'"'\t'"'"' read -r folder command <<< "$1"
  if ! out=$(cd "$folder" && eval "$command" 2>&1); then
    printf "%s\n" "$out" > "$(mktemp "$failed/XXXXXX")"
  fi' _ || true
failures=$(find "$failed" -type f | wc -l)
if [ "$failures" -gt 0 ]; then
  cat "$failed"/* >&2
  echo "tools/compile_each.sh: $failures of $count files do not compile on their own" >&2
  exit 1
fi
echo "compiled each of $count files on its own"
