#!/usr/bin/env bash
# Converts every module, form and user control of the given folders with two
# kestrel programs, each in a copy of its own, and fails when any unit or
# .dfm file, or any console line, differs. Folders that do not exist are
# passed over (the corpus is not beside every checkout).
# Usage: tests/same_output.sh KESTREL_A KESTREL_B FOLDER...
set -euo pipefail
a=$(realpath "$1")
b=$(realpath "$2")
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for folder in "$@"; do
  [ -d "$folder" ] || continue
  name=$(basename "$folder")
  for side in a b; do
    mkdir -p "$work/$side/$name"
    cp -r "$folder"/. "$work/$side/$name"/
    chmod -R u+w "$work/$side/$name"
    find "$work/$side/$name" -type f \( -name '*.pas' -o -name '*.dfm' \) -delete
  done
  for side in a b; do
    program=$a
    [ "$side" = b ] && program=$b
    (cd "$work/$side/$name" &&
     find . -type f \( -iname '*.bas' -o -iname '*.cls' -o -iname '*.frm' -o -iname '*.ctl' \) -print0 |
       sort -z | xargs -0 -r "$program" > "$work/$side/$name.console" 2>&1) || true
  done
  if ! diff -r -q "$work/a/$name" "$work/b/$name" > "$work/diff" ||
     ! cmp -s "$work/a/$name.console" "$work/b/$name.console"; then
    echo "same_output: $folder converts differently:"
    head -20 "$work/diff"
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "same_output: both programs write the same units"
exit "$status"
