#!/bin/bash
# A long range side by side: renders 1,000 frames of the demo at 16x16 with
# zefd's default number of jobs and prints the frames per second over the
# first 100 and the last 100 finished frames, their ratio (a driver whose
# per-frame cost grows with the range falls well below 1), and the whole
# run's time.  Given a second zefd (an older build), runs the same range
# with it and prints both times and their ratio.
# Usage: long_range_bench.sh BIN_DIR DEMO_DIR [OTHER_ZEFD] [FRAMES]
#   BIN_DIR holds zefd and zef3 (OTHER_ZEFD runs with the same zef3).
# Needs bash for its clock ($EPOCHREALTIME).
set -eu
bin=$(cd "$1" && pwd)
demo=$(cd "$2" && pwd)
other=${3:-}
frames=${4:-1000}
[ -n "$other" ] && other=$(cd "$(dirname "$other")" && pwd)/$(basename "$other")

work=$(mktemp -d "${TMPDIR:-/tmp}/velto_bench_XXXXXX")
trap 'rm -rf "$work"' EXIT

# Renders the range with the zefd `$1` in a fresh copy of the project and
# prints "TOTAL FIRST100 LAST100" (seconds, frames per second).
run_range() {
  local dir="$work/run$2"
  mkdir -p "$dir/bin"
  cd "$dir"
  cp "$1" bin/zefd
  cp "$bin/zef3" bin/
  # The project's own files (syntax file, template, its includes), not what
  # a render left there.
  find "$demo" -maxdepth 1 -type f \( -name '*.syn' -o -name '*.pov' -o -name '*.inc' -o -name 'demo.zef' \) \
       -exec cp {} . \;
  sed -e 's/^width .*/width 16/' -e 's/^height .*/height 16/' \
      -e 's/^command .*/command povray +i%n%.pov +odemo%f%.png +w16 +h16 +fn -d/' demo.zef > '$RENDER.ZEF'
  local start=$EPOCHREALTIME
  local -a at=()
  while IFS= read -r line; do
    case $line in *" done ("*) at+=("$EPOCHREALTIME") ;; esac
  done < <(PATH="$dir/bin:$PATH" ./bin/zefd --no-editor demo.zef zefd.exe '$RENDER.ZEF' 1 "$frames" 1 2>/dev/null </dev/null)
  local end=$EPOCHREALTIME
  local n=${#at[@]}
  if [ "$n" -lt "$frames" ]; then
    echo "only $n of $frames frames were rendered" >&2
    exit 1
  fi
  # Frames 2-101 against frames (n-99)-n, by the times they were reported.
  awk -v s="$start" -v e="$end" -v a="${at[1]}" -v b="${at[101]}" -v c="${at[n - 101]}" -v d="${at[n - 1]}" \
      'BEGIN { printf "%.2f %.1f %.1f\n", e - s, 100 / (b - a), 100 / (d - c) }'
  cd "$work"
  rm -rf "$dir"
}

read -r total first last < <(run_range "$bin/zefd" new)
echo "this zefd: $frames frames of 16x16 side by side in $total s"
awk -v f="$first" -v l="$last" \
    'BEGIN { printf "  frames per second: first 100 %.1f, last 100 %.1f, ratio %.2f\n", f, l, l / f }'
if [ -n "$other" ]; then
  read -r o_total o_first o_last < <(run_range "$other" old)
  echo "other zefd ($other): $o_total s"
  awk -v f="$o_first" -v l="$o_last" \
      'BEGIN { printf "  frames per second: first 100 %.1f, last 100 %.1f, ratio %.2f\n", f, l, l / f }'
  awk -v a="$total" -v b="$o_total" 'BEGIN { printf "whole run: this %.2f s, other %.2f s, other/this %.2f\n", a, b, b / a }'
fi
