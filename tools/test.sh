#!/usr/bin/env bash
# Builds everything and runs all tests.  --sanitize builds with ASan+UBSan into build-asan/.
#   tools/test.sh [--sanitize] [-j N] [--build-only|--no-build]
# --build-only stops after the build, --no-build runs the tests of the last build (CI times the two
# apart).
# -j N (or $QV_JOBS, or $CMAKE_BUILD_PARALLEL_LEVEL) sets how many compilers and tests run at once
# (tests that mostly wait run beside them); the default is one per core.
set -euo pipefail
synopsis="usage: tools/test.sh [--sanitize] [-j N] [--build-only|--no-build]"
cd "$(dirname "$0")/.."
dir=build
# The benchmarks run from a Release build of their own (see the README); this one builds the tests.
# Its batches take a folder's files in the order opposite to the sanitized build's
# (cmake/Quorvane.cmake, QV_UNITY_ORDER), so that each starts its batches with other files.
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_BENCH=OFF -DQV_UNITY_ORDER=reverse)
build=1
run=1
while [ $# -gt 0 ]; do
  case "$1" in
    --sanitize)
      dir=build-asan
      flags=(-DCMAKE_BUILD_TYPE=Debug -DQV_SANITIZE=ON -DQV_BENCH=OFF -DQV_UNITY_ORDER=forward)
      export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
      export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
      shift ;;
    --build-only) run=0; shift ;;
    --no-build) build=0; shift ;;
    -j) export QV_JOBS="$2"; shift 2 ;;
    -j*) export QV_JOBS="${1#-j}"; shift ;;
    -h|--help) echo "$synopsis"; exit 0 ;;
    *) echo "$synopsis" >&2; exit 2 ;;
  esac
done
jobs="${QV_JOBS:-${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}}"
[ "$build" -eq 1 ] && tools/build.sh "$dir" -- "${flags[@]}"
[ "$run" -eq 1 ] || exit 0
# One progress line on a terminal; the output of the tests that fail in full.
progress=()
[ -t 1 ] && progress=(--progress)
# A test that keeps a processor busy takes one of $jobs cores of this resource file; one that mostly
# waits (labelled `waits`, cmake/Quorvane.cmake) takes none, so up to three times as many run
# beside the busy ones.
cores_file="$PWD/$dir/test-cores.json"
printf '{"version": {"major": 1, "minor": 0}, "local": [{"cores": [{"id": "0", "slots": %d}]}]}\n' "$jobs" > "$cores_file"
set +e
ctest --test-dir "$dir" --output-on-failure "${progress[@]}" -j "$((jobs * 4))" --resource-spec-file "$cores_file" \
    --timeout 600 |
  grep -v -E '^ *Start +[0-9]+: |Test +#[0-9]+: .* Passed'
status="${PIPESTATUS[0]}"
set -e
exit "$status"
