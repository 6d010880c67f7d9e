#!/usr/bin/env bash
# Peak memory of modules whose shape real code never has but input may:
# 300,000 empty routines, one 5.6 MB line of statements, and a call with two
# million arguments. Each is converted alone, and its peak resident memory is
# compared with the target of 16 MB + 20 x the module's size.
# Usage: bench/odd_shapes.sh [KESTREL_BINARY]
# Exit status 1 when some shape is over the target.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
kestrel=$(realpath "${1:-$root/build-rel/kestrel}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Lines end with CR LF, as VB writes them.
awk 'BEGIN {
  ORS = "\r\n"
  for (i = 0; i < 300000; i++) { print "Sub A" i "()"; print "End Sub" }
}' > "$work/routines.bas"
# One Sub whose one body line is its first argument followed by the second,
# repeated until the line holds as many pieces as the third argument says.
one_line_sub() {
  awk -v first="$1" -v next_part="$2" -v count="$3" 'BEGIN {
    ORS = "\r\n"
    print "Sub A()"
    printf "%s", first; for (i = 1; i < count; i++) printf "%s", next_part
    print ""
    print "End Sub"
  }'
}
one_line_sub "x = 1" ": x = 1" 800000 > "$work/one_line.bas"
one_line_sub "Foo 1" ", 1" 2000000 > "$work/arguments.bas"

status=0
for shape in routines one_line arguments; do
  file="$work/$shape.bas"
  size=$(stat -c %s "$file")
  rss_kb=$(cd "$work" && /usr/bin/time -f %M "$kestrel" "$shape.bas" 2>&1 >/dev/null | tail -1)
  awk -v name="$shape" -v size="$size" -v rss="$rss_kb" 'BEGIN {
    mb = 1048576; limit = 16 + 20 * size / mb; peak = rss / 1024
    printf "%-10s %5.1f MB in, peak RSS %6.1f MB, %4.1fx, target %6.1f MB: %s\n",
      name, size / mb, peak, peak * mb / size, limit, peak <= limit ? "within" : "OVER"
    exit peak <= limit ? 0 : 1
  }' || status=1
done
exit $status
