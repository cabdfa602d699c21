#!/bin/bash
# Renders the demo project in five ways, side by side in one run, and
# prints their times:
#   zefd         zefd as it renders by default;
#   per-frame    zefd --per-frame: one POV-Ray run per frame;
#   pipeline     the same programs by hand: zef3 for every frame (one shell
#                loop per processor), then POV-Ray's own animation loop over
#                a wrapper scene that includes each frame's scene by its
#                number, in chunks side by side (120 chunks at most) with
#                +WT1;
#   own-loop     POV-Ray's own animation loop in one process over the same
#                wrapper (scenes made beforehand, not timed; only at 30
#                frames unless --all is given: at 480 frames it takes
#                minutes);
#   xargs        xargs -P (eight per processor) of per-frame batch files
#                with +WT1 (scenes made beforehand, not timed).
# for 30 frames at 160x120 and 480 frames at 64x48, on all processors and
# pinned to two (taskset).  Also printed: the processor-time limit, the
# pipeline's processor seconds (user + system of all its processes) over
# the processors, and zefd's time against the pipeline and that limit.
# Every way's images are compared pixel for pixel with those of
# zefd --per-frame.  The load average is printed with every case: the
# figures are only as steady as the machine.
#
# Usage: side_by_side.sh BIN_DIR DEMO_DIR SAME_IMAGES [--rounds N] [--all]
#   BIN_DIR holds zefd and zef3; SAME_IMAGES is the image comparer built
#   next to this script; N rounds (default 3), medians printed.
set -eu

# One way, run as its own process so that taskset covers all of it:
#   side_by_side.sh --one WAY DIR FRAMES WIDTH HEIGHT
if [ "${1:-}" = --one ]; then
  way=$2 dir=$3 n=$4 w=$5 h=$6
  cd "$dir"
  opts="+w$w +h$h +a0.3 +fn -d"
  cpus=$(nproc)
  case $way in
  zefd) exec ./bin/zefd --no-editor demo.zef zefd.exe '$RENDER.ZEF' 1 "$n" 1 ;;
  per-frame) exec ./bin/zefd --no-editor --per-frame demo.zef zefd.exe '$RENDER.ZEF' 1 "$n" 1 ;;
  pipeline)
    g=0
    while [ $g -lt "$cpus" ]; do
      (
        mkdir -p "gen$g" && cp velto.syn demo.pov '$RENDER.ZEF' "gen$g/" && cd "gen$g"
        f=$((1 + g * n / cpus)) end=$(((g + 1) * n / cpus))
        while [ $f -le $end ]; do
          ../bin/zef3 '$RENDER.ZEF' $f >/dev/null
          mv tmp_rndr.pov "../scene$(printf %04d $f).pov"
          f=$((f + 1))
        done
      ) &
      g=$((g + 1))
    done
    wait
    echo '#include concat("scene", str(frame_number, -4, 0), ".pov")' > anim.pov
    k=$(((n + 119) / 120)) a=1
    while [ $a -le "$n" ]; do
      b=$((a + k - 1))
      [ $b -le "$n" ] || b=$n
      povray +ianim.pov +ochunk.png $opts +kfi1 +kff"$n" +sf$a +ef$b +wt1 2>/dev/null &
      a=$((b + 1))
    done
    wait
    for f in chunk*.png; do
      num=${f#chunk}
      mv "$f" "demo$(printf %04d $((10#${num%.png}))).png"
    done
    ;;
  own-loop)
    povray +ianim.pov +oloop.png $opts +kfi1 +kff"$n" 2>/dev/null
    for f in loop*.png; do
      num=${f#loop}
      mv "$f" "demo$(printf %04d $((10#${num%.png}))).png"
    done
    ;;
  xargs) ls batch*.sh | xargs -P $((8 * cpus)) -n 1 sh ;;
  esac
  exit 0
fi

bin=$(cd "$1" && pwd)
demo=$(cd "$2" && pwd)
same=$3
shift 3
rounds=3
all=0
while [ $# -gt 0 ]; do
  case $1 in
  --rounds) rounds=$2; shift ;;
  --all) all=1 ;;
  *) echo "unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
self=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")

work=$(mktemp -d "${TMPDIR:-/tmp}/velto_side_XXXXXX")
trap 'rm -rf "$work"' EXIT

# Two processors of those this process may use.
two=$(taskset -pc $$ | sed 's/.*: //' | awk -F, '{
  n = 0; out = "";
  for (i = 1; i <= NF && n < 2; i++) {
    split($i, r, "-"); lo = r[1]; hi = (r[2] == "") ? r[1] : r[2];
    for (c = lo; c <= hi && n < 2; c++) { out = out (n ? "," : "") c; n++ }
  }
  print out }')
allcpus=$(nproc)

ways="zefd per-frame pipeline own-loop xargs"

# A project directory for one way: the demo at the case's size.
setup() {
  local dir=$1 n=$2 w=$3 h=$4
  rm -rf "$dir"
  mkdir -p "$dir/bin"
  cp "$bin/zefd" "$bin/zef3" "$dir/bin/"
  cp "$demo"/*.syn "$demo"/*.pov "$demo"/*.inc "$demo/demo.zef" "$dir/"
  # The demo's own command at the case's size.
  sed -e "s/^width .*/width $w/" -e "s/^height .*/height $h/" -e "s/^last .*/last $n/" -e "s/^stop .*/stop $n/" \
      -e "/^command /s/+w320 +h240/+w$w +h$h/" "$demo/demo.zef" > "$dir/\$RENDER.ZEF"
  grep -q "^command .* +odemo%f%.png +w$w +h$h +a0.3 +fn -d\$" "$dir/\$RENDER.ZEF" ||
    { echo "the demo's command is not the one this benchmark knows" >&2; exit 1; }
  printf '#!/bin/sh\nexit 0\n' > "$dir/velto"
  chmod +x "$dir/velto"
}

# Scenes and batch files made beforehand for own-loop and xargs.
prepare() {
  local dir=$1 n=$2 w=$3 h=$4 f=1
  (
    cd "$dir"
    while [ $f -le "$n" ]; do
      local num
      num=$(printf %04d $f)
      ./bin/zef3 '$RENDER.ZEF' $f >/dev/null
      mv tmp_rndr.pov "scene$num.pov"
      echo "povray +iscene$num.pov +odemo$num.png +w$w +h$h +a0.3 +fn -d +wt1 2>/dev/null" > "batch$num.sh"
      f=$((f + 1))
    done
    echo '#include concat("scene", str(frame_number, -4, 0), ".pov")' > anim.pov
  )
}

# Runs one way; prints "wall user system" seconds.
timed() {
  local pin=$1 way=$2 dir=$3 n=$4 w=$5 h=$6
  rm -f "$dir"/demo[0-9]*.png "$dir"/chunk*.png "$dir"/loop*.png
  TIMEFORMAT='%R %U %S'
  { time $pin "$self" --one "$way" "$dir" "$n" "$w" "$h" >/dev/null 2>&1 </dev/null; } 2>&1
}

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

results=$work/results
: > "$results"
cases="30:160:120:all 30:160:120:two 480:64:48:all 480:64:48:two"
names=""
r=1
while [ "$r" -le "$rounds" ]; do
  for c in $cases; do
    IFS=: read -r n w h where <<EOF
$c
EOF
    if [ "$where" = all ]; then pin="" cpus=$allcpus; else pin="taskset -c $two" cpus=2; fi
    label="$n frames ${w}x$h, $cpus cpus"
    echo "round $r, $label: load $(cut -d' ' -f1-3 /proc/loadavg)"
    for way in $ways; do
      dir=$work/$n-$way
      if [ ! -d "$dir" ]; then
        setup "$dir" "$n" "$w" "$h"
        case $way in own-loop | xargs) prepare "$dir" "$n" "$w" "$h" ;; esac
      fi
      if [ "$way" = own-loop ] && [ "$n" -gt 30 ] && [ $all = 0 ]; then continue; fi
      set -- $(timed "$pin" "$way" "$dir" "$n" "$w" "$h")
      echo "$c $way $1 $2 $3" >> "$results"
      printf '  %-10s %7.2f s wall, %7.2f s cpu\n' "$way" "$1" "$(echo "$2 $3" | awk '{ print $1 + $2 }')"
    done
    # Every way's images against those of zefd --per-frame.
    names=$(cd "$work/$n-per-frame" && ls demo[0-9]*.png | tr '\n' ' ')
    count=$(echo $names | wc -w)
    [ "$count" -eq "$n" ] || echo "  per-frame rendered $count of $n frames" >&2
    for way in $ways; do
      [ "$way" = per-frame ] && continue
      if [ "$way" = own-loop ] && [ "$n" -gt 30 ] && [ $all = 0 ]; then continue; fi
      # shellcheck disable=SC2086
      if "$same" "$work/$n-per-frame" "$work/$n-$way" $names >/dev/null; then
        echo "  $way: all $n images the same as per-frame's"
      else
        echo "  $way: IMAGES DIFFER from per-frame's" >&2
      fi
    done
  done
  r=$((r + 1))
done

echo
echo "medians over $rounds round(s), wall seconds:"
printf '%-26s' "case"
for way in $ways; do printf '%11s' "$way"; done
printf '%11s %13s %13s\n' "cpu-limit" "zefd/pipeline" "limit/zefd"
for c in $cases; do
  IFS=: read -r n w h where <<EOF
$c
EOF
  if [ "$where" = all ]; then cpus=$allcpus; else cpus=2; fi
  printf '%-26s' "$n frames ${w}x$h, $cpus cpus"
  for way in $ways; do
    m=$(awk -v c="$c" -v w="$way" '$1 == c && $2 == w { print $3 }' "$results" | median)
    if [ -z "$m" ]; then printf '%11s' "-"; else printf '%11.2f' "$m"; fi
  done
  zefd=$(awk -v c="$c" '$1 == c && $2 == "zefd" { print $3 }' "$results" | median)
  pipe=$(awk -v c="$c" '$1 == c && $2 == "pipeline" { print $3 }' "$results" | median)
  limit=$(awk -v c="$c" -v p="$cpus" '$1 == c && $2 == "pipeline" { print ($4 + $5) / p }' "$results" | median)
  awk -v z="$zefd" -v p="$pipe" -v l="$limit" 'BEGIN { printf "%11.2f %13.2f %13.2f\n", l, z / p, l / z }'
done
echo "targets: zefd/pipeline at most 1.1 in every case; limit/zefd at least 0.5 at 480 frames"
