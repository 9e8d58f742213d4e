#!/usr/bin/env bash
# Installs the Debian packages the build needs (only when one is missing; apt-get needs root).
#   tools/install-deps.sh
set -euo pipefail
synopsis="usage: tools/install-deps.sh"
for arg in "$@"; do
  case "$arg" in
    -h|--help) echo "$synopsis"; exit 0 ;;
    *) echo "$synopsis" >&2; exit 2 ;;
  esac
done
pkgs=(cmake ninja-build g++ clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev
      libsqlite3-dev sqlite3 python3 ccache libreadline-dev tmux)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "missing packages: ${missing[*]} (run as root or install them)" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
