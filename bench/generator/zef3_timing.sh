#!/bin/sh
# Whole-program timing of zef3: one frame of the benchmark animation with
# 100 and with 1,000 objects (20 keys each, 50 paths, a 2,000-line template
# with 1,000 markers).  Prints the wall time per frame of each and their ratio.
# Usage: bench/generator/zef3_timing.sh [build directory] [runs]
set -eu
build=${1:-build}
runs=${2:-20}
zef3=$build/bin/zef3
maker=$build/bench/generator/make_bench_animation
[ -x "$zef3" ] && [ -x "$maker" ] || { echo "build zef3 and make_bench_animation in $build first"; exit 1; }
zef3=$(cd "$(dirname "$zef3")" && pwd)/zef3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Prints the mean wall time of one zef3 run in microseconds.
time_run() {
  dir=$work/$1
  mkdir -p "$dir"
  "$maker" "$dir" "$1"
  (cd "$dir" && "$zef3" bench.zef 10 >/dev/null)      # warm the file cache
  [ -f "$dir/\$TMP_BAT.BAT" ] || { echo "zef3 failed on $1 objects" >&2; exit 1; }
  start=$(date +%s%N)
  i=0
  while [ $i -lt "$runs" ]; do
    (cd "$dir" && "$zef3" bench.zef 10 >/dev/null)
    i=$((i + 1))
  done
  end=$(date +%s%N)
  echo $(( (end - start) / 1000 / runs ))
}

small=$(time_run 100)
large=$(time_run 1000)
awk -v s="$small" -v l="$large" 'BEGIN {
  printf "zef3, 100 objects:   %.2f ms per frame\n", s / 1000
  printf "zef3, 1000 objects:  %.2f ms per frame\n", l / 1000
  printf "ratio 1000/100:      %.2f\n", l / s
}'
