#!/usr/bin/env bash
# Cost per file of one kestrel run over many small modules in one directory:
# 20,000 against 2,000. Each name is its own pattern (as after shell
# expansion) and every unit is created in the same directory, so a lookup or
# insertion that walks the directory listing shows up as a ratio near 10.
# Usage: bench/many_files.sh [KESTREL_BINARY]
# Exit status 1 when the cost per file grows over 2x.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
kestrel=$(realpath "${1:-$root/build-rel/kestrel}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

per_file_ns() {  # best of 3 runs over $1 fresh modules, nanoseconds per file
  local n=$1 dir="$work/$1" best=""
  mkdir "$dir"
  (cd "$dir" && for i in $(seq "$n"); do printf 'Dim x\r\n' > "m$i.bas"; done)
  for _ in 1 2 3; do
    local t0 t1
    t0=$(date +%s%N)
    (cd "$dir" && "$kestrel" m*.bas > /dev/null)
    t1=$(date +%s%N)
    local t=$(( (t1 - t0) / n ))
    if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
  done
  echo "$best"
}
small=$(per_file_ns 2000)
large=$(per_file_ns 20000)
awk -v s="$small" -v l="$large" 'BEGIN {
  printf "per file: %.1f us at 2,000 files, %.1f us at 20,000 files, ratio %.2f (target <= 2)\n", s / 1000, l / 1000, l / s
  exit (l / s > 2) ? 1 : 0
}'
