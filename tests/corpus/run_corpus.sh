#!/usr/bin/env bash
# Converts every module, form and user control of the real-code corpus, on a
# copy (the corpus itself is read-only): each top folder in one kestrel run,
# as one project, with its project files (.vbp) first, so that the modules
# they list convert with their project and the rest with the folder's. Fails
# when a module is not converted exactly once, when a report line stands
# alone, when the process crashes or takes far too long (a hang), or when an
# INTERNAL ERROR names no file, or a run's report is missing or too large
# to open quickly. With DFMCHECK set to the .dfm checker, every
# .dfm written must also be readable. With RUNTIME_NAMES set to the run-time
# names counter, no unit may use a name of VB's run-time library that the
# run-time unit lacks. It reports, per project folder, how
# many modules (.bas, .cls) and how many forms (.frm, .ctl) converted, lists
# every failure with its reason, and fails when a folder converts fewer of
# either than corpus_baseline.txt (beside this script) records.
# Usage: run_corpus.sh KESTREL_BINARY CORPUS_DIR
set -u
kestrel=$1
corpus=$2
baseline="$(cd "$(dirname "$0")" && pwd)/corpus_baseline.txt"
runtime_unit="$(cd "$(dirname "$0")/../.." && pwd)/runtime/VBRuntime.pas"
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
printf '%s\n' "${files[@]}" >files.txt

: >out.txt
: >names.txt
for folder in $(find . -mindepth 1 -maxdepth 1 -type d | sort); do
  mapfile -d '' projects < <(find "$folder" -type f -iname '*.vbp' -print0 | sort -z)
  mapfile -d '' modules < <(find "$folder" -type f \( -iname '*.bas' -o -iname '*.cls' -o -iname '*.frm' -o -iname '*.ctl' \) -print0 | sort -z)
  [ "${#modules[@]}" -eq 0 ] && continue
  timeout 1200 "$kestrel" "${projects[@]}" "${modules[@]}" >run.txt 2>err.txt
  status=$?
  if [ "$status" -ne 0 ] && [ "$status" -ne 2 ]; then
    echo "FAIL: kestrel ended with status $status on $folder (124 is the time bound)"
    tail -5 err.txt
    exit 1
  fi
  tail -n +5 run.txt >>out.txt
  # The run's report: where its last line says, and small enough for a
  # browser to open at once.
  report=$(sed -n 's/.* markers left for the porter; the report is //p' run.txt | tail -1)
  if [ -z "$report" ] || [ ! -f "$report" ]; then
    echo "FAIL: the run over $folder names no report, or it is missing: '$report'"
    exit 1
  fi
  size=$(stat -c %s "$report")
  echo "report of $folder: $(sed -n 's/ markers left.*//p' run.txt | tail -1) markers, $size bytes"
  if [ "$size" -gt 4000000 ]; then
    echo "FAIL: $report is $size bytes; a browser must open it quickly"
    exit 1
  fi
  if [ -n "${RUNTIME_NAMES:-}" ]; then
    mapfile -d '' units < <(find "$folder" -type f -iname '*.pas' ! -name VBRuntime.pas -print0 | sort -z)
    [ "${#units[@]}" -gt 0 ] &&
      "$RUNTIME_NAMES" "$runtime_unit" "${units[@]}" | sed "s|^|$folder |" >>names.txt
  fi
done

# A module's "Converting" line comes once, whichever project converts it; a
# report line follows the line of its module or names a project file.
awk -v total="$total" '
  /^Converting [^ ]*\.vbp( |$)/ || /^Converting .*\.vbp to / || /^Converting .*\.vbp \(/ { pending = 0; next }
  /^Converting / { conv++; pending = 1; next }
  /^Unrecognized VB source file!!$/ { if (!pending) bad++; conv--; pending = 0; next }
  /^\[Error\] .*\.vbp(\(|:)/ { project++; pending = 0; next }
  /^\[Error\] / { if (!pending) bad++; err++; pending = 0; next }
  /^INTERNAL ERROR: / {
    if (!pending) bad++
    if ($0 !~ /(read file|could not write) \./) nameless++
    internal++; pending = 0; next
  }
  /^Ambiguous name / || / is converted with / || /^Units whose interfaces use each other: / { notes++; next }
  / markers left for the porter; the report is / { next }
  NF > 0 { other++ }
  END {
    printf "corpus: %d files, %d converted, %d [Error], %d INTERNAL ERROR; %d project file errors, %d notes\n",
           total, conv - err - internal, err, internal, project, notes
    if (conv != total || bad > 0 || other > 0 || nameless > 0) {
      printf "FAIL: %d Converting lines for %d files, %d stray reports, %d other lines, %d INTERNAL ERRORs without a file\n",
             conv, total, bad, other, nameless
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
  # The components written, and how many stand in for a control the VCL
  # has no counterpart for (a TPanel captioned with its VB class).
  if [ "${#dfms[@]}" -gt 0 ]; then
    cat "${dfms[@]}" | awk '
      /^ +(object|inline) [^ ]+: / { components++; panel = ($3 ~ /^TPanel/); next }
      panel && /^ +Caption = / { if (index($3, ".") > 0 || index($3, "{") == 2) placeholders++; panel = 0; next }
      { panel = 0 }
      END { printf "corpus: %d components written in %d forms, %d of them placeholders (%.1f%%)\n",
                   components, forms, placeholders, components ? 100 * placeholders / components : 0 }
    ' forms="${#dfms[@]}"
  fi
fi

if [ -n "${RUNTIME_NAMES:-}" ]; then
  unknown=$(awk '$2 == "unknown" { n += $5 } END { print n + 0 }' names.txt)
  echo "corpus: unknown run-time names: $unknown"
  if [ "$unknown" -ne 0 ]; then
    grep -v ' unknown run-time names: ' names.txt | sed 's/^/  /'
    echo "FAIL: units use names of VB's run-time library that VBRuntime lacks"
    exit 1
  fi
fi

# Per folder. Every report line names its module's file.
awk '
  NR == FNR { file[NR] = $0; next }
  /^\[Error\] / && !/\.vbp(\(|:)/ {
    path = substr($0, 9); sub(/\([0-9]+:[0-9]+\): .*$/, "", path); failed[path] = $0; next
  }
  /^INTERNAL ERROR: .*(read file|could not write) \./ {
    path = $0; sub(/^.*(read file|could not write) /, "", path); sub(/ \([^(]*\)$/, "", path)
    sub(/\.(pas|dfm)$/, "", path)
    for (i in file) if (index(file[i], path ".") == 1) failed[file[i]] = $0
    next
  }
  END {
    for (i = 1; i in file; i++) {
      folder = file[i]; sub(/^\.\//, "", folder); sub(/\/.*/, "", folder)
      folder = folder (tolower(file[i]) ~ /\.(frm|ctl)$/ ? " forms" : " modules")
      print folder "\t" (file[i] in failed ? "F" : "C") "\t" file[i] "\t" failed[file[i]]
    }
  }' files.txt out.txt >status.txt
echo "converted per folder (converted / files):"
fail=0
while IFS=$'\t' read -r folder count converted; do
  expected=$(awk -F'\t' -v f="$folder" '$1 == f { print $2 }' "$baseline" 2>/dev/null)
  note=""
  if [ -n "$expected" ] && [ "$converted" -lt "$expected" ]; then
    note="  FAIL: the baseline is $expected"
    fail=1
  fi
  printf '  %-38s %4d / %4d%s\n' "$folder" "$converted" "$count" "$note"
done < <(awk -F'\t' '{ n[$1]++; if ($2 == "C") c[$1]++ } END { for (f in n) print f "\t" n[f] "\t" c[f] + 0 }' status.txt | sort)
# The parser-test folders hold fragments written to test parsers, many of them
# not whole modules; every other folder is a real project. The share of the
# real projects' modules that convert is what porters see.
awk -F'\t' '
  $1 !~ /^(antlr__grammars-v4|uwol__proleap-vb6-parser) / {
    n++; if ($2 == "C") c++
    if ($1 ~ / modules$/) { m++; if ($2 == "C") mc++ }
  }
  END {
    if (m == 0) exit 0
    printf "real projects: %d of %d modules converted (%.1f%%); with forms and user controls, %d of %d (%.1f%%)\n",
           mc, m, 100 * mc / m, c, n, 100 * c / n
  }' status.txt
if grep -q $'\tF\t' status.txt || grep -q '^\[Error\] .*\.vbp' out.txt; then
  echo "failures:"
  grep '^\[Error\] .*\.vbp' out.txt | sed 's/^/  /'
  awk -F'\t' '$2 == "F" { print "  " ($4 ~ /^\[Error\] / ? $4 : $3 ": " $4) }' status.txt
fi
exit "$fail"
