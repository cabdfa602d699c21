#!/bin/sh
# Whole-program timing of zef3 on the benchmark animation (20 keys an
# object, 50 paths, a 2,000-line template with 1,000 markers): one frame
# with 100, 1,000 and 4,000 objects, and one run of --range over 480 frames
# with 1,000 objects; then the same one frame and range with a template of
# 20 markers, as a scene of a few moving things has.  Prints the wall time
# of each (the median of the runs), the 1000/100 ratio, and each range run
# against one frame's run.
# Targets: 1,000 objects under 25 ms, 4,000 under 50 ms, the range under
# 4 times one frame's run.
# Usage: bench/generator/zef3_timing.sh [build directory] [runs]
set -eu
build=${1:-build}
runs=${2:-21}
zef3=$build/bin/zef3
maker=$build/bench/generator/make_bench_animation
timer=$build/bench/generator/median_run
[ -x "$zef3" ] && [ -x "$maker" ] && [ -x "$timer" ] ||
  { echo "build zef3, make_bench_animation and median_run in $build first"; exit 1; }
zef3=$(cd "$(dirname "$zef3")" && pwd)/zef3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Prints the median wall time in microseconds of `count` runs of zef3 with
# the arguments after the first two in directory $1.
median_run() {
  dir=$1; count=$2; shift 2
  "$timer" "$count" "$dir" "$zef3" "$@"
}

# Writes the animation of $1 objects and $2 markers into $work/$1-$2.
make_animation() {
  dir=$work/$1-$2
  mkdir -p "$dir"
  "$maker" "$dir" "$1" "$2"
  (cd "$dir" && "$zef3" bench.zef 10 >/dev/null)      # warm the file cache
  [ -f "$dir/\$TMP_BAT.BAT" ] || { echo "zef3 failed on $1 objects" >&2; exit 1; }
}

# Prints the median time of one frame of the animation of $1 objects with
# $2 markers.
one_frame() {
  make_animation "$1" "$2"
  median_run "$work/$1-$2" "$runs" bench.zef 10
}

# Prints the median time of a range of 480 frames over the same.
range_480() {
  dir=$work/$1-$2
  (cd "$dir" && "$zef3" --range bench.zef 1 480 1 >/dev/null)
  [ -f "$dir/\$TMP_BAT0480.BAT" ] || { echo "zef3 --range failed" >&2; exit 1; }
  median_run "$dir" $(( (runs + 3) / 4 )) --range bench.zef 1 480 1
}

small=$(one_frame 100 1000)
large=$(one_frame 1000 1000)
huge=$(one_frame 4000 1000)
range=$(range_480 1000 1000)
few=$(one_frame 1000 20)
few_range=$(range_480 1000 20)
awk -v s="$small" -v l="$large" -v h="$huge" -v r="$range" -v f="$few" -v fr="$few_range" 'BEGIN {
  printf "1,000 markers a frame:\n"
  printf "  zef3, 100 objects:               %8.2f ms\n", s / 1000
  printf "  zef3, 1000 objects:              %8.2f ms  (target < 25)\n", l / 1000
  printf "  zef3, 4000 objects:              %8.2f ms  (target < 50)\n", h / 1000
  printf "  zef3 --range, 480 frames, 1000:  %8.2f ms  (%.2f ms a frame)\n", r / 1000, r / 480000
  printf "  ratio 1000/100:                  %8.2f\n", l / s
  printf "  ratio range/one frame:           %8.2f  (target < 4)\n", r / l
  printf "20 markers a frame:\n"
  printf "  zef3, 1000 objects:              %8.2f ms\n", f / 1000
  printf "  zef3 --range, 480 frames, 1000:  %8.2f ms  (%.2f ms a frame)\n", fr / 1000, fr / 480000
  printf "  ratio range/one frame:           %8.2f  (target < 4)\n", fr / f
}'
