#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for the given number of seconds (default 20).
#   tools/fuzz.sh [SECONDS] [--build-only|--no-build]
# Only the fuzz targets and what they link are built.  Parallel jobs (compilers, and targets run at
# once): $QV_JOBS, else $CMAKE_BUILD_PARALLEL_LEVEL, else every core.
set -euo pipefail
cd "$(dirname "$0")/.."
secs=20
build=1
run=1
synopsis="usage: tools/fuzz.sh [SECONDS] [--build-only|--no-build]"
for arg in "$@"; do
  case "$arg" in
    --build-only) run=0 ;;
    --no-build) build=0 ;;
    -h|--help) echo "$synopsis"; exit 0 ;;
    *[!0-9]*|'') echo "$synopsis" >&2; exit 2 ;;
    *) secs=$arg ;;
  esac
done
if [ "$build" -eq 1 ]; then
  tools/build.sh build-fuzz --target fuzzers -- -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DQV_FUZZ=ON -DQV_TESTS=OFF -DQV_BENCH=OFF
fi
[ "$run" -eq 1 ] || exit 0
# A fuzzer that only prints undefined behaviour finds nothing: the build must stop at it.
printf '\xff\xff\xff\x7f' > build-fuzz/probe_ub.input
if build-fuzz/fuzz/probe_ub build-fuzz/probe_ub.input > build-fuzz/probe_ub.log 2>&1; then
  echo "fuzz build: a signed overflow did not stop the run (see build-fuzz/probe_ub.log)" >&2
  exit 1
fi
shopt -s nullglob
jobs="${QV_JOBS:-${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}}"
targets=()
for f in build-fuzz/fuzz/fuzz_*; do
  [ -x "$f" ] && targets+=("$f")
done
# One target per core at once, each for its full time with its own fixed seed, so that the run stays
# repeatable: what it finds, a developer finds again with the same command.  Each target's output
# goes to a log of its own, shown whole when the target fails.
export secs
printf '%s\0' "${targets[@]}" | xargs -0 -r -P "$jobs" -n 1 bash -c '
  f=$1
  name=$(basename "$f")
  work=build-fuzz/corpus/$name
  log=build-fuzz/$name.log
  mkdir -p "$work"
  seeds=()
  [ -d "fuzz/seeds/$name" ] && seeds=("fuzz/seeds/$name")
  # A target may also start from fixtures the tests already keep (one folder per line).
  if [ -f "fuzz/seeds/$name.from" ]; then
    while IFS= read -r dir; do [ -n "$dir" ] && seeds+=("$dir"); done < "fuzz/seeds/$name.from"
  fi
  if "$f" -seed=1 -max_total_time="$secs" -rss_limit_mb=2048 -timeout=10 "$work" "${seeds[@]}" > "$log" 2>&1; then
    echo "== $name: $(grep -E "^Done [0-9]+ runs" "$log" | tail -n 1)"
  else
    cat "$log" >&2
    echo "== $name failed (its output is above and in $log)" >&2
    exit 1
  fi' _
