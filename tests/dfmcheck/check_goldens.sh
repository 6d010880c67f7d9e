#!/usr/bin/env bash
# Every .dfm the golden tests expect must be readable by a real reader of the
# format. Usage: check_goldens.sh DFMCHECK GOLDEN_DIR
set -u
mapfile -d '' files < <(find "$2" -name '*.dfm' -print0 | sort -z)
if [ "${#files[@]}" -eq 0 ]; then
  echo "no .dfm under $2"
  exit 1
fi
"$1" "${files[@]}" || exit 1
echo "${#files[@]} .dfm files read"
