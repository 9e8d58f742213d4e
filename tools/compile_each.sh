#!/usr/bin/env bash
# Checks that every source file (product, tests, benchmarks) compiles on its own.  The builds compile
# a folder's files a batch at a time, where a file that misses an include builds on what a neighbour
# included; here each file is parsed and checked alone, with the flags of a file-by-file build
# (-DQV_UNITY=OFF) and its warnings as errors, without generating code, which costs about half of
# compiling every file on its own.
#   tools/compile_each.sh [-j N] [--after BUILD_DIR]
# --after names a batch build, brought up to date here (CI gives the sanitized one it has just built):
# the file each of its batches starts with, and each program of one file, was compiled there with
# nothing before it, so it is not parsed again here when that build's flags are this check's (the
# sanitizers' options aside, which only add checks, and the batch's one quieted warning, which is
# about types of the batch's own files).
# The parses go through ccache when it is installed: a file that fails is never kept, so a hit is a
# file that passed with the same text, headers and command.
# The configured folder is build-each/; the compiler's words for each file that fails are printed,
# and how far it has got at least twice a minute.
set -euo pipefail
synopsis="usage: tools/compile_each.sh [-j N] [--after BUILD_DIR]"
cd "$(dirname "$0")/.."
after=
while [ $# -gt 0 ]; do
  case "$1" in
    -j) [ $# -gt 1 ] || { echo "$synopsis" >&2; exit 2; }; export QV_JOBS="$2"; shift 2 ;;
    -j*) export QV_JOBS="${1#-j}"; shift ;;
    --after) [ $# -gt 1 ] || { echo "$synopsis" >&2; exit 2; }; after="$2"; shift 2 ;;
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
batches=
if [ -n "$after" ]; then
  # A batch compiled from older text proves nothing about the file as it is now: the build is brought
  # up to date first (right after it was built, as in CI, that finds nothing to do).
  if ! cmake --build "$after" -j "$jobs" > "$dir/after.log" 2>&1; then
    tail -n 50 "$dir/after.log" >&2
    echo "tools/compile_each.sh: building $after failed (the whole output is in $dir/after.log)" >&2
    exit 1
  fi
  batches="$after"
fi
# One line per file: its folder, then its compile command without the object it would write.
# The compile commands CMake lists leave out its compiler launcher.
ccache=$(command -v ccache || true)
# As in the builds (CMakeLists.txt), the cache names the repository's files relative to the build
# folder, so that a clone in another folder finds the parses this one passed.
export CCACHE_BASEDIR="$PWD"
python3 - "$dir" "$batches" "$ccache" > "$dir/commands" 2> "$dir/skipped" <<'EOF'
import json, os, re, shlex, sys

each, batches, ccache = sys.argv[1], sys.argv[2], sys.argv[3]
# Flags of the sanitized batch build that this check lacks: the sanitizers' (they add checks and
# change no parse, except where a file asks for them, below), and the quieted warning about a type
# that uses an anonymous namespace, which a batch needs because its files are included, not main.
EXTRA_OK = {"-fsanitize=address,undefined", "-fno-omit-frame-pointer", "-fno-sanitize-recover=all",
            "-Wno-subobject-linkage"}
ASKS_FOR_SANITIZER = re.compile(r"__SANITIZE|__has_feature")


def parse(entry, build):
    args = shlex.split(entry["command"])
    if len(args) > 1 and os.path.basename(args[0]) == "ccache":
        launcher, args = args[:1], args[1:]
    else:
        launcher = []
    i = args.index("-o")
    del args[i:i + 2]
    args = [a for a in args if a != "-c"]
    source = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    flags = [a for a in args[1:] if os.path.normpath(os.path.join(entry["directory"], a)) != source]
    # The build's own folder reaches the tests as a definition; it names a place, not a check.
    root = os.path.realpath(build)
    flags = [a.replace(root, "<build>") for a in flags]
    return launcher, args, flags, source


def first_alone(build):
    """Each file the build compiled with nothing before it, with the flags it was compiled with."""
    found = {}
    for entry in json.load(open(os.path.join(build, "compile_commands.json"))):
        _, args, flags, source = parse(entry, build)
        if re.search(r"\.batches/batch_\d+\.cpp$", source):
            text = open(source).read()
            m = re.search(r'^#include "([^"]+)"', text, re.M)
            before = text[:m.start()] if m else ""
            # Only the batch's comment may precede the first file, which it names from the source
            # folder (this one: the build's sources are the ones checked here).
            if not m or re.sub(r"^//[^\n]*$", "", before, flags=re.M).strip():
                continue
            found[os.path.normpath(os.path.join(os.getcwd(), m.group(1)))] = (args[0], flags)
        else:
            found[source] = (args[0], flags)
    return found


alone = first_alone(batches) if batches else {}
for entry in json.load(open(os.path.join(each, "compile_commands.json"))):
    launcher, args, flags, source = parse(entry, each)
    if source in alone:
        compiler, batch_flags = alone[source]
        extra = [f for f in batch_flags if f not in flags]
        same = compiler == args[0] and [f for f in batch_flags if f not in EXTRA_OK] == flags
        if same and all(f in EXTRA_OK for f in extra):
            sanitized = any(f.startswith("-fsanitize") for f in extra)
            if not (sanitized and ASKS_FOR_SANITIZER.search(open(source).read())):
                print(source, file=sys.stderr)
                continue
    args.insert(1, "-fsyntax-only")
    if ccache and not launcher:
        launcher = [ccache]
    print(shlex.quote(entry["directory"]) + "\t" + " ".join(shlex.quote(a) for a in launcher + args))
EOF
count=$(wc -l < "$dir/commands")
skipped=$(wc -l < "$dir/skipped")
failed="$dir/failed"
done_file="$dir/done"
rm -rf "$failed"
mkdir -p "$failed"
: > "$done_file"
export failed done_file
total=$((count + skipped))
[ "$skipped" -gt 0 ] && echo "compile-each: $skipped of $total files were compiled alone by the build in $after (listed in $dir/skipped)"
echo "compile-each: parsing $count files with $jobs jobs"
# One byte per file done, appended: the count of files is the file's size.
(
  n=0
  while sleep 1; do
    n=$((n + 1))
    [ $((n % 30)) -eq 0 ] && echo "compile-each: $(stat -c %s "$done_file") of $count files"
  done
) &
ticker=$!
trap 'kill "$ticker" 2>/dev/null || true' EXIT
# Each failure's compiler output goes to a file of its own, so that two files failing at once do not
# interleave.
tr '\n' '\0' < "$dir/commands" | xargs -0 -P "$jobs" -n 1 bash -c '
  IFS=$'"'"'\t'"'"' read -r folder command <<< "$1"
  if ! out=$(cd "$folder" && eval "$command" 2>&1); then
    printf "%s\n" "$out" > "$(mktemp "$failed/XXXXXX")"
  fi
  printf . >> "$done_file"' _ || true
kill "$ticker" 2>/dev/null || true
failures=$(find "$failed" -type f | wc -l)
if [ "$failures" -gt 0 ]; then
  cat "$failed"/* >&2
  echo "tools/compile_each.sh: $failures of $count files do not compile on their own" >&2
  exit 1
fi
echo "compiled each of $count files on its own"
