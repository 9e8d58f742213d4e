#!/usr/bin/env bash
# Configures and builds one build folder, showing a short progress line instead of every compiler
# command; the whole output goes to a log of its own in BUILD_DIR/logs/ (BUILD_DIR/build.log points
# at the latest) and is shown (its errors) only on failure.
#   tools/build.sh BUILD_DIR [--target NAME]... [-- CMAKE_CONFIGURE_ARGS...]
# Parallel jobs: $QV_JOBS, else $CMAKE_BUILD_PARALLEL_LEVEL, else every core.
set -euo pipefail
synopsis="usage: tools/build.sh BUILD_DIR [--target NAME]... [-- CMAKE_CONFIGURE_ARGS...]"
usage() {
  echo "$synopsis" >&2
  exit 2
}
[ $# -gt 0 ] || usage
case "$1" in
  -h|--help) echo "$synopsis"; exit 0 ;;
  -*) echo "tools/build.sh: the first argument is the build folder, not $1" >&2; usage ;;
esac
dir="$1"
shift
targets=()
names=()
while [ $# -gt 0 ]; do
  case "$1" in
    --target) [ $# -gt 1 ] || usage; targets+=(--target "$2"); names+=("$2"); shift 2 ;;
    --) shift; break ;;
    *) echo "tools/build.sh: unknown argument $1" >&2; usage ;;
  esac
done
jobs="${QV_JOBS:-${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}}"
mkdir -p "$dir/logs"
# One log per run, named by its time and what it built, so that a second build (the tour's, say,
# while the tests build) never overwrites the log of the first; the oldest go beyond 20.
what="all"
[ ${#names[@]} -gt 0 ] && what=$(IFS=+; echo "${names[*]}")
log="$dir/logs/$(date +%Y%m%d-%H%M%S)-$$-${what:0:80}.log"
: > "$log"
ln -sfn "logs/$(basename "$log")" "$dir/build.log"
ls -1t "$dir/logs"/*.log 2>/dev/null | tail -n +21 | while IFS= read -r old; do rm -f "$old"; done
if ! cmake -S . -B "$dir" -G Ninja "$@" > "$log" 2>&1; then
  cat "$log" >&2
  echo "tools/build.sh: configuring $dir failed (the output is above and in $log)" >&2
  exit 1
fi
status=0
if [ -t 1 ]; then
  # Ninja's one line per step, each over the previous one.
  width=$(( $(tput cols 2>/dev/null || echo 100) - 1 ))
  set +e
  cmake --build "$dir" -j "$jobs" "${targets[@]}" 2>&1 | tee -a "$log" |
    while IFS= read -r line; do
      case "$line" in
        \[*) printf '\r\033[K%.*s' "$width" "building $dir $line" ;;
      esac
    done
  status="${PIPESTATUS[0]}"
  set -e
  printf '\r\033[K'
else
  echo "building $dir with $jobs jobs (log: $log)"
  cmake --build "$dir" -j "$jobs" "${targets[@]}" >> "$log" 2>&1 || status=$?
fi
if [ "$status" -ne 0 ]; then
  # The failed steps with what the compiler said, not the thousands of lines around them.
  grep -E -A25 '^FAILED:' "$log" | head -150 >&2 || tail -50 "$log" >&2
  echo "tools/build.sh: the build in $dir failed (the whole output is in $log)" >&2
  exit 1
fi
echo "built $dir"
