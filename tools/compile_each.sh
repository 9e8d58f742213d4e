#!/usr/bin/env bash
# Checks that every source file (product, tests, benchmarks) compiles on its own.  The builds compile
# a folder's files a batch at a time, where a file that misses an include builds on what a neighbour
# included; here each file is parsed and checked alone, with the flags of a file-by-file build
# (-DQV_UNITY=OFF) and its warnings as errors, without generating code, which costs about half of
# compiling every file on its own.
#   tools/compile_each.sh [-j N] [--after BUILD_DIR]...
# --after names a batch build, brought up to date here (CI gives the two it has just built, whose
# batches take a folder's files in opposite orders): the file each of its batches starts with, and
# each program of one file, was compiled there with nothing before it, so it is not parsed again here
# when that build's flags are this check's, but for the sanitizers' options (they only add checks),
# the batch's one quieted warning (about types of the batch's own files) and the optimization and
# NDEBUG of a build type (they change no parse of a file that does not ask for them).
# The parses go through ccache when it is installed: a file that fails is never kept, so a hit is a
# file that passed with the same text, headers and command.
# The configured folder is build-each/; the compiler's words for each file that fails are printed,
# and how far it has got at least twice a minute.
set -euo pipefail
synopsis="usage: tools/compile_each.sh [-j N] [--after BUILD_DIR]..."
cd "$(dirname "$0")/.."
after=()
while [ $# -gt 0 ]; do
  case "$1" in
    -j) [ $# -gt 1 ] || { echo "$synopsis" >&2; exit 2; }; export QV_JOBS="$2"; shift 2 ;;
    -j*) export QV_JOBS="${1#-j}"; shift ;;
    --after) [ $# -gt 1 ] || { echo "$synopsis" >&2; exit 2; }; after+=("$2"); shift 2 ;;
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
# A batch compiled from older text proves nothing about the file as it is now: each build is brought
# up to date first (right after it was built, as in CI, that finds nothing to do).
for build in "${after[@]}"; do
  if ! cmake --build "$build" -j "$jobs" > "$dir/after.log" 2>&1; then
    tail -n 50 "$dir/after.log" >&2
    echo "tools/compile_each.sh: building $build failed (the whole output is in $dir/after.log)" >&2
    exit 1
  fi
done
# One line per file: its folder, then its compile command without the object it would write.
# The compile commands CMake lists leave out its compiler launcher.
ccache=$(command -v ccache || true)
# As in the builds (CMakeLists.txt), the cache names the repository's files relative to the build
# folder, so that a clone in another folder finds the parses this one passed.
export CCACHE_BASEDIR="$PWD"
python3 - "$dir" "$ccache" "${after[@]}" > "$dir/commands" <<'EOF'
import json, os, re, shlex, subprocess, sys

each, ccache, batches = sys.argv[1], sys.argv[2], sys.argv[3:]
# Flags of the sanitized batch build that this check lacks: the sanitizers' (they add checks and
# change no parse, except where a file asks for them, below), and the quieted warning about a type
# that uses an anonymous namespace, which a batch needs because its files are included, not main.
EXTRA_OK = {"-fsanitize=address,undefined", "-fno-omit-frame-pointer", "-fno-sanitize-recover=all",
            "-Wno-subobject-linkage"}
ASKS_FOR_SANITIZER = re.compile(r"__SANITIZE|__has_feature")
# A build type's optimization and NDEBUG: they change what a file compiles to, and its parse only
# where the file asks for them.
BUILD_TYPE = {"-O0", "-O1", "-O2", "-O3", "-Os", "-DNDEBUG"}
ASKS_FOR_BUILD_TYPE = re.compile(r"NDEBUG|__OPTIMIZE__|\bassert\b")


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


def proves(compiler, batch_flags, args, flags, source):
    """Whether a compile alone with these flags shows that the file parses alone with this check's."""
    if compiler != args[0]:
        return False
    text = open(source).read()
    if [f for f in batch_flags if f not in EXTRA_OK and f not in BUILD_TYPE] != \
            [f for f in flags if f not in BUILD_TYPE]:
        return False
    differ = set(batch_flags) ^ set(flags)
    if any(f.startswith("-fsanitize") for f in differ) and ASKS_FOR_SANITIZER.search(text):
        return False
    return not (differ & BUILD_TYPE and (HEADERS_ASK_FOR_BUILD_TYPE or ASKS_FOR_BUILD_TYPE.search(text)))


# Whether any header of ours asks for them: then a build type's compile alone proves nothing.
def headers_ask_for_build_type():
    for folder, dirs, names in os.walk("."):
        dirs[:] = [d for d in dirs if not d.startswith((".", "build"))]
        for name in names:
            if name.endswith(".h") and ASKS_FOR_BUILD_TYPE.search(
                    open(os.path.join(folder, name), errors="replace").read()):
                return True
    return False


HEADERS_ASK_FOR_BUILD_TYPE = headers_ask_for_build_type()

# A test file that starts with the test framework's header parses it from a precompiled copy, made
# once per set of flags: the compiler takes the copy only for a file's first include, where it holds
# exactly what parsing the header there would, and else reads the header itself; so each file is
# still checked as it is.  The copy and the parses that use it go through ccache too (it then has to
# trust that the copy was made with the same definitions, which the flags here fix).
FRAMEWORK = "gtest/gtest.h"
STARTS_WITH_FRAMEWORK = re.compile(r"\A(?:\s|//[^\n]*\n|/\*.*?\*/)*#\s*include\s*<" + re.escape(FRAMEWORK) + ">",
                                   re.S)
PCH_CACHE = ["CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime", "CCACHE_DEPEND=1"]
precompiled = {}


def framework_copy(launcher, args, flags):
    """The folder holding the precompiled framework header for these flags, or None."""
    key = (args[0], tuple(flags))
    if key in precompiled:
        return precompiled[key]
    folder = os.path.abspath(os.path.join(each, "pch", str(len(precompiled))))
    precompiled[key] = None
    probe = subprocess.run([args[0], *flags, "-x", "c++", "-M", "-"], input="#include <%s>\n" % FRAMEWORK,
                           capture_output=True, text=True)
    header = next((w for w in probe.stdout.replace("\\\n", " ").split() if w.endswith("/" + FRAMEWORK)), None)
    if probe.returncode != 0 or header is None:
        return None
    os.makedirs(os.path.join(folder, os.path.dirname(FRAMEWORK)), exist_ok=True)
    link = os.path.join(folder, FRAMEWORK)
    if not os.path.islink(link) or os.readlink(link) != header:
        if os.path.lexists(link):
            os.unlink(link)
        os.symlink(header, link)
    target = link + ".gch"
    made = subprocess.run(["env", *PCH_CACHE, *launcher, args[0], *flags, "-x", "c++-header", header,
                           "-o", target + ".new"], cwd=each, capture_output=True, text=True)
    if made.returncode != 0:
        print("compile-each: the precompiled %s could not be made; files parse it themselves:\n%s"
              % (FRAMEWORK, made.stderr), file=sys.stderr)
        return None
    os.replace(target + ".new", target)
    precompiled[key] = folder
    return folder


skipped = open(os.path.join(each, "skipped"), "w")
alone = {}
for build in batches:
    for source, compiled in first_alone(build).items():
        alone.setdefault(source, []).append(compiled)
for entry in json.load(open(os.path.join(each, "compile_commands.json"))):
    launcher, args, flags, source = parse(entry, each)
    if any(proves(compiler, batch_flags, args, flags, source)
           for compiler, batch_flags in alone.get(source, [])):
        print(source, file=skipped)
        continue
    args.insert(1, "-fsyntax-only")
    if ccache and not launcher:
        launcher = [ccache]
    if source.startswith(os.path.abspath("tests") + os.sep) and \
            STARTS_WITH_FRAMEWORK.match(open(source, errors="replace").read()):
        copy = framework_copy(launcher, args, flags)
        if copy:
            args.insert(1, "-I" + copy)
            launcher = ["env", *PCH_CACHE] + launcher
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
[ "$skipped" -gt 0 ] && echo "compile-each: $skipped of $total files were compiled alone by the build in ${after[*]} (listed in $dir/skipped)"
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
