#!/usr/bin/env bash
# Whole-process throughput on the real-code corpus: one kestrel run over every
# module (on a copy), timed against `wc -w` over the same files, which reads
# every byte once. Prints the time ratio, MB/s, files/s and peak memory, and a
# checksum of all units written (to prove an optimisation changed no byte).
# Usage: bench/corpus_bench.sh [KESTREL_BINARY] [CORPUS_DIR] [RUNS]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
kestrel=$(realpath "${1:-$root/build-rel/kestrel}")
corpus=${2:-$root/../shared/corpus}
runs=${3:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$corpus"/. "$work"/
chmod -R u+w "$work"
cd "$work"
find . -type f \( -iname '*.bas' -o -iname '*.cls' \) -print0 | sort -z > files0
files=$(tr -cd '\0' < files0 | wc -c)
bytes=$(xargs -0 cat < files0 | wc -c)
largest=$(xargs -0 stat -c %s < files0 | sort -n | tail -1)

best() {  # fastest of $runs runs of "$@", in seconds
  local best=""
  for _ in $(seq "$runs"); do
    local t0 t1
    t0=$(date +%s%N)
    "$@" > /dev/null 2>&1 || true
    t1=$(date +%s%N)
    local t=$(( t1 - t0 ))
    if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
  done
  echo "$best"
}
mapfile -d '' paths < files0
k_ns=$(best "$kestrel" "${paths[@]}")
w_ns=$(best wc -w "${paths[@]}")
rss_kb=$(/usr/bin/time -f %M "$kestrel" "${paths[@]}" 2>&1 >/dev/null | tail -1)
checksum=$(find . -name '*.pas' -print0 | sort -z | xargs -0 cat | sha256sum | cut -c1-16)

awk -v k="$k_ns" -v w="$w_ns" -v b="$bytes" -v f="$files" -v rss="$rss_kb" -v big="$largest" \
    -v sum="$checksum" 'BEGIN {
  printf "files %d, %.1f MB, largest %.1f MB\n", f, b / 1e6, big / 1e6
  printf "kestrel %.3f s, wc -w %.3f s, ratio %.2f (target <= 1)\n", k / 1e9, w / 1e9, k / w
  printf "throughput %.1f MB/s, %.0f files/s\n", b / 1e6 / (k / 1e9), f / (k / 1e9)
  # The run is one project, whose trees all live until its units are written.
  printf "peak RSS %.1f MB (target <= %.1f MB)\n", rss / 1024, 16 + 3 * b / 1048576
  printf "units checksum %s\n", sum
}'
