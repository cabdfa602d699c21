#!/bin/sh
# Runs one toolkit demonstration on its replay file and checks that it
# printed the expected result and wrote every snapshot the replay names.
# Usage: run_demo.sh PROGRAM KIND REPLAY EXPECTED-OUTPUT
set -eu
program=$1 kind=$2 replay=$3 expected=$4
out=$(VELTO_REPLAY="$replay" "$program" "$kind")
echo "$out"
case "$out" in
  *"$expected"*) ;;
  *) echo "expected output: $expected"; exit 1 ;;
esac
for png in $(awk '$1 == "snapshot" { print $2 }' "$replay"); do
  if [ ! -s "$png" ]; then
    echo "missing snapshot $png"
    exit 1
  fi
done
