#!/usr/bin/env bash
# Converts tests/golden/runtime/RuntimeCalls.bas with kestrel, builds the unit
# with the VBRuntime.pas the run writes beside it and a program that calls
# its routines, runs that, and compares what it prints with what VB prints
# (converted_expected.txt).
#   run_converted.sh KESTREL FPC SOURCE_ROOT BUILD_DIR
set -u
kestrel=$1
fpc=$2
root=$3
build=$4

rm -rf "$build"
mkdir -p "$build/units"
cp "$root/tests/golden/runtime/RuntimeCalls.bas" "$root/tests/runtime/converted_run.pas" "$build/"
cd "$build" || exit 1
if ! "$kestrel" RuntimeCalls.bas >convert.log 2>&1; then
  cat convert.log
  echo "kestrel did not convert RuntimeCalls.bas"
  exit 1
fi
if ! "$fpc" -Mdelphi -FU"$build/units" -FE"$build" converted_run.pas >build.log 2>&1; then
  cat build.log
  echo "the converted unit does not compile"
  exit 1
fi
./converted_run | tr -d '\r' >actual.txt
if ! diff -u "$root/tests/runtime/converted_expected.txt" actual.txt; then
  echo "the converted code prints otherwise than VB"
  exit 1
fi
