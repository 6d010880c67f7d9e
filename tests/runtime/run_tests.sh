#!/usr/bin/env bash
# Builds the Pascal run-time unit and its test program with Free Pascal, in
# Delphi mode, and runs the tests.
#   run_tests.sh FPC SOURCE_ROOT BUILD_DIR
# Fails when fpc warns about VBRuntime.pas, when a build fails, or when a
# check fails.
set -u
fpc=$1
root=$2
build=$3

rm -rf "$build"
mkdir -p "$build/units" "$build/scratch" "$build/config"

unit_log=$build/unit.log
if ! "$fpc" -Mdelphi -vw -FU"$build/units" "$root/runtime/VBRuntime.pas" >"$unit_log" 2>&1; then
  cat "$unit_log"
  echo "VBRuntime.pas does not compile"
  exit 1
fi
if grep -E 'VBRuntime\.pas\([0-9]+,[0-9]+\) Warning:' "$unit_log"; then
  echo "fpc warns about VBRuntime.pas"
  exit 1
fi

# Tools that read the unit by lines (stubbing its bodies, finding its
# routines) take a routine's header in the implementation as one line.
split=$(awk '/^implementation/ { body = 1 }
  body && /^(function|procedure|constructor|destructor) / {
    line = $0; opened = gsub(/\(/, "(", line); closed = gsub(/\)/, ")", line)
    if (opened != closed) print FILENAME ":" FNR ": " $0
  }' "$root/runtime/VBRuntime.pas")
if [ -n "$split" ]; then
  echo "$split"
  echo "a routine's header in the implementation of VBRuntime.pas spans lines"
  exit 1
fi

test_log=$build/test.log
if ! "$fpc" -Mdelphi -vw -FU"$build/units" -FE"$build" -Fu"$root/runtime" \
    "$root/tests/runtime/runtime_test.pas" >"$test_log" 2>&1; then
  cat "$test_log"
  echo "runtime_test.pas does not compile"
  exit 1
fi

# The settings (GetSetting/SaveSetting) go to a folder of the build, and
# Environ has a known variable to read.
cd "$build/scratch" &&
  XDG_CONFIG_HOME="$build/config" VBRT_TEST_VAR="hello world" \
  "$build/runtime_test" "$build/scratch" </dev/null
