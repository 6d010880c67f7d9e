#!/usr/bin/env bash
# Every include of the system points down its layers:
# base < source < tree < parser < resolve < codegen < driver.
# Lists each upward include and fails when there is one.
# Usage: layers.sh SOURCE_DIR
set -u
cd "$1"
rank() {
  case "$1" in
    base) echo 0 ;; source) echo 1 ;; tree) echo 2 ;; parser) echo 3 ;;
    resolve) echo 4 ;; codegen) echo 5 ;; driver) echo 6 ;; *) echo -1 ;;
  esac
}
bad=0
for dir in base source tree parser resolve codegen driver; do
  from=$(rank "$dir")
  while IFS= read -r line; do
    file=${line%%:*}
    target=$(sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"$line")
    to=$(rank "$target")
    if [ "$to" -gt "$from" ]; then
      echo "upward include: $file includes $target/"
      bad=1
    fi
  done < <(grep -H '^#include "' "$dir"/*.h "$dir"/*.cpp 2>/dev/null)
done
[ "$bad" -eq 0 ] && echo "layers: every include points down"
exit "$bad"
