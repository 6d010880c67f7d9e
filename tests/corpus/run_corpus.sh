#!/usr/bin/env bash
# Converts every module, form and user control of the real-code corpus in one
# kestrel run, on a copy (the corpus itself is read-only), and fails when a
# file lacks its report line, when the process crashes, or when it takes far
# too long (a hang). With DFMCHECK set to the .dfm checker, every .dfm
# written must also be readable.
# Usage: run_corpus.sh KESTREL_BINARY CORPUS_DIR
set -u
kestrel=$1
corpus=$2
if [ ! -d "$corpus" ]; then
  echo "corpus not found at $corpus: skipped"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$corpus"/. "$work"/
chmod -R u+w "$work"
cd "$work"
mapfile -d '' files < <(find . -type f \( -iname '*.bas' -o -iname '*.cls' -o -iname '*.frm' -o -iname '*.ctl' \) -print0 | sort -z)
total=${#files[@]}

timeout 1200 "$kestrel" "${files[@]}" >out.txt 2>err.txt
status=$?
if [ "$status" -ne 0 ] && [ "$status" -ne 2 ]; then
  echo "FAIL: kestrel ended with status $status (124 is the time bound)"
  tail -5 err.txt
  exit 1
fi

# Each "Converting" line is followed by at most one report line.
awk -v total="$total" '
  /^Converting / { conv++; pending = 1; next }
  /^\[Error\] / { if (!pending) bad++; err++; pending = 0; next }
  /^INTERNAL ERROR: / { if (!pending) bad++; internal++; pending = 0; next }
  NR > 4 && NF > 0 { other++ }
  END {
    printf "corpus: %d files, %d converted, %d [Error], %d INTERNAL ERROR\n",
           total, conv - err - internal, err, internal
    if (conv != total || bad > 0 || other > 0) {
      printf "FAIL: %d Converting lines for %d files, %d stray reports, %d other lines\n",
             conv, total, bad, other
      exit 1
    }
  }' out.txt
status=$?
[ "$status" -ne 0 ] && exit "$status"

if [ -n "${DFMCHECK:-}" ]; then
  mapfile -d '' dfms < <(find . -type f -name '*.dfm' -print0 | sort -z)
  if [ "${#dfms[@]}" -gt 0 ] && ! "$DFMCHECK" "${dfms[@]}"; then
    echo "FAIL: a .dfm written is not readable"
    exit 1
  fi
  echo "corpus: ${#dfms[@]} .dfm files read"
fi
