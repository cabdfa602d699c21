#!/bin/bash
# zefd's default render against the best pipeline a user can build from the
# same programs, and against the processor-time limit, on the demo project.
#
# The pipeline: zef3 --range writes every frame's scene (one run per
# processor over a part of the range, side by side), then POV-Ray's own
# animation loop renders chunks of K consecutive frames over a wrapper
# scene that includes each frame's scene by its number, every chunk at once
# with +WT1.  The sweep runs it for each K and the best K counts.
#
# The processor-time limit: the processor seconds of one clean pass (zef3
# --range over the range, then POV-Ray's own loop over all of it in one
# process), over the processors, plus one start-up (the wall time of a run
# of the first frame alone less its processor time).
#
# With --all, two more ways: zefd --per-frame (one POV-Ray run a frame) and
# xargs -P (eight per processor) of per-frame batch files with +WT1 (their
# scenes made beforehand, not timed); the clean pass's wall time is POV-Ray's
# own loop in one process.
#
# Cases (FRAMES:WIDTH:HEIGHT, the demo antialiased as shipped) on 2, 4 and
# all processors (taskset).  Each round runs every way of every case once,
# interleaved; the medians over the rounds are printed with the load average
# seen during the case's runs.  Every way's images are compared pixel for
# pixel with those of zefd --per-frame.  Also printed: each way's idle share
# (1 - its processor seconds / (processors x wall seconds)).
#
# Usage: side_by_side.sh BIN_DIR DEMO_DIR SAME_IMAGES [--rounds N]
#          [--cases "480:64:48 ..."] [--cpus "2 4 all"] [--sweep "1 2 3 ..."]
#          [--base OTHER_BIN_DIR] [--all]
#   BIN_DIR holds zefd and zef3; SAME_IMAGES is the image comparer built
#   next to this script; N rounds (default 5); --base adds the zefd of
#   another build (its zefd and zef3) as a way of its own, "base".
set -eu

# One way, run as its own process so that taskset covers all of it:
#   side_by_side.sh --one WAY DIR FRAMES WIDTH HEIGHT [K]
if [ "${1:-}" = --one ]; then
  way=$2 dir=$3 n=$4 w=$5 h=$6 k=${7:-1}
  cd "$dir"
  opts="+w$w +h$h +a0.3 +fn -d"
  case $way in
  zefd) exec ./bin/zefd --no-editor demo.zef zefd.exe '$RENDER.ZEF' 1 "$n" 1 ;;
  base) exec ./base/zefd --no-editor demo.zef zefd.exe '$RENDER.ZEF' 1 "$n" 1 ;;
  per-frame) exec ./bin/zefd --no-editor --per-frame demo.zef zefd.exe '$RENDER.ZEF' 1 "$n" 1 ;;
  xargs) cd xargs && ls batch*.sh | xargs -P $((8 * $(nproc))) -n 1 sh ;;
  pipeline)
    cpus=$(nproc)
    g=0
    while [ $g -lt "$cpus" ] && [ $g -lt "$n" ]; do
      a=$((1 + g * n / cpus)) b=$(((g + 1) * n / cpus))
      [ $a -le $b ] && ./bin/zef3 --range '$RENDER.ZEF' $a $b 1 >/dev/null &
      g=$((g + 1))
    done
    wait
    echo '#include concat("tmp_rndr", str(frame_number, -4, 0), ".pov")' > anim.pov
    a=1
    while [ $a -le "$n" ]; do
      b=$((a + k - 1))
      [ $b -le "$n" ] || b=$n
      echo "+sf$a +ef$b"
      a=$((b + 1))
    done | xargs -P 0 -L 1 povray +ianim.pov +ochunk.png $opts +kfi1 +kff"$n" +ki0 +kf0 +wt1 2>/dev/null
    for f in chunk*.png; do
      num=${f#chunk}
      mv "$f" "demo$(printf %04d $((10#${num%.png}))).png"
    done
    ;;
  clean)
    ./bin/zef3 --range '$RENDER.ZEF' 1 "$n" 1 >/dev/null
    echo '#include concat("tmp_rndr", str(frame_number, -4, 0), ".pov")' > anim.pov
    povray +ianim.pov +oloop.png $opts +kfi1 +kff"$n" +ki0 +kf0 +wt1 2>/dev/null
    ;;
  start)
    # Prints the wall time of a run of the first frame less its processor time.
    ./bin/zef3 --range '$RENDER.ZEF' 1 1 1 >/dev/null
    TIMEFORMAT='%R %U %S'
    { time povray +itmp_rndr0001.pov +ostart.png $opts +wt1 >/dev/null 2>&1; } 2>&1 |
      awk '{ print $1 - $2 - $3 }'
    ;;
  esac
  exit 0
fi

bin=$(cd "$1" && pwd)
demo=$(cd "$2" && pwd)
same=$3
shift 3
rounds=5
cases="480:64:48 120:320:240 24:800:600"
cpu_sets="2 4 all"
sweep="1 2 3 4 6 8 12"
base=""
all=0
while [ $# -gt 0 ]; do
  case $1 in
  --rounds) rounds=$2; shift ;;
  --cases) cases=$2; shift ;;
  --cpus) cpu_sets=$2; shift ;;
  --sweep) sweep=$2; shift ;;
  --base) base=$(cd "$2" && pwd); shift ;;
  --all) all=1 ;;
  *) echo "unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
self=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")

work=$(mktemp -d "${TMPDIR:-/tmp}/velto_side_XXXXXX")
trap 'rm -rf "$work"' EXIT

# The first N processors of those this process may use, as a taskset list.
first_cpus() {
  taskset -pc $$ | sed 's/.*: //' | awk -F, -v want="$1" '{
    n = 0; out = "";
    for (i = 1; i <= NF && n < want; i++) {
      split($i, r, "-"); lo = r[1]; hi = (r[2] == "") ? r[1] : r[2];
      for (c = lo; c <= hi && n < want; c++) { out = out (n ? "," : "") c; n++ }
    }
    print out }'
}
allcpus=$(nproc)

# A project directory: the demo at the case's size.
setup() {
  local dir=$1 n=$2 w=$3 h=$4
  rm -rf "$dir"
  mkdir -p "$dir/bin"
  cp "$bin/zefd" "$bin/zef3" "$dir/bin/"
  if [ -n "$base" ]; then mkdir -p "$dir/base" && cp "$base/zefd" "$base/zef3" "$dir/base/"; fi
  cp "$demo"/*.syn "$demo"/*.pov "$demo"/*.inc "$demo/demo.zef" "$dir/"
  sed -e "s/^width .*/width $w/" -e "s/^height .*/height $h/" -e "s/^last .*/last $n/" -e "s/^stop .*/stop $n/" \
      -e "/^command /s/+w320 +h240/+w$w +h$h/" "$demo/demo.zef" > "$dir/\$RENDER.ZEF"
  grep -q "^command .* +odemo%f%.png +w$w +h$h +a0.3 +fn -d\$" "$dir/\$RENDER.ZEF" ||
    { echo "the demo's command is not the one this benchmark knows" >&2; exit 1; }
  printf '#!/bin/sh\nexit 0\n' > "$dir/velto"
  chmod +x "$dir/velto"
}

clean_dir() {
  rm -f "$1"/demo[0-9]*.png "$1"/chunk*.png "$1"/loop*.png "$1"/start.png "$1"/tmp_rndr* \
    "$1"/\$TMP_BAT* "$1"/anim.pov "$1"/zefd.log
}

# Runs one way; prints "wall cpu" seconds (cpu: user + system of all its
# processes).
timed() {
  local pin=$1 way=$2 dir=$3 n=$4 w=$5 h=$6 k=${7:-1}
  clean_dir "$dir"
  TIMEFORMAT='%R %U %S'
  { time $pin "$self" --one "$way" "$dir" "$n" "$w" "$h" "$k" >/dev/null 2>&1 </dev/null; } 2>&1 |
    awk '{ print $1, $2 + $3 }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
load() { cut -d' ' -f1 /proc/loadavg; }

results=$work/results
: > "$results"

# Once per case: the reference images, the clean pass and one start-up.
for c in $cases; do
  IFS=: read -r n w h <<EOF
$c
EOF
  dir=$work/$n
  setup "$dir" "$n" "$w" "$h"
  echo "case $n frames ${w}x$h: reference images (zefd --per-frame), clean pass, start-up; load $(load)"
  timed "" per-frame "$dir" "$n" "$w" "$h" >/dev/null
  mkdir -p "$dir/ref"
  mv "$dir"/demo[0-9]*.png "$dir/ref/"
  count=$(ls "$dir/ref" | wc -l)
  [ "$count" -eq "$n" ] || echo "  per-frame rendered $count of $n frames" >&2
  set -- $(timed "" clean "$dir" "$n" "$w" "$h")
  echo "$c clean $1 $2" >> "$results"
  echo "  clean pass: $2 s of processor time ($1 s wall, POV-Ray's own loop in one process)"
  start=$(for i in 1 2 3; do clean_dir "$dir"; "$self" --one start "$dir" 1 "$w" "$h"; done | median)
  echo "$c start $start" >> "$results"
  echo "  one start-up: $start s"
  if [ $all = 1 ]; then
    # Per-frame batch files for xargs, made beforehand.
    mkdir -p "$dir/xargs"
    cp "$dir"/*.syn "$dir"/*.pov "$dir"/*.inc "$dir/\$RENDER.ZEF" "$dir/xargs/"
    (
      cd "$dir/xargs"
      ../bin/zef3 --range '$RENDER.ZEF' 1 "$n" 1 >/dev/null
      for f in $(seq 1 "$n"); do
        num=$(printf %04d "$f")
        echo "povray +itmp_rndr$num.pov +o../demo$num.png +w$w +h$h +a0.3 +fn -d +wt1 2>/dev/null" > "batch$num.sh"
      done
    )
  fi
done

# The chunkings of the sweep that leave no processor without a run.
chunkings() {
  local n=$1 cpus=$2 k
  for k in $sweep; do
    if [ $((n / k)) -ge "$cpus" ] || [ "$k" = 1 ]; then echo "$k"; fi
  done
}

r=1
while [ "$r" -le "$rounds" ]; do
  for c in $cases; do
    IFS=: read -r n w h <<EOF
$c
EOF
    dir=$work/$n
    for where in $cpu_sets; do
      if [ "$where" = all ]; then pin="" cpus=$allcpus; else pin="taskset -c $(first_cpus "$where")" cpus=$where; fi
      label="$n frames ${w}x$h, $cpus cpus"
      echo "round $r, $label: load $(load)"
      # zefd (and base) between the chunkings, so that each meets the
      # machine as it is at the time.
      ks=$(chunkings "$n" "$cpus")
      half=$((($(echo $ks | wc -w) + 1) / 2))
      order="zefd" i=0
      [ $all = 0 ] || order="zefd per-frame xargs"
      for k in $ks; do
        order="$order pipeline:$k" i=$((i + 1))
        [ $i -ne $half ] || [ -z "$base" ] || order="$order base"
      done
      for item in $order; do
        way=${item%%:*} k=${item#*:}
        [ "$way" = "$item" ] && k=1
        l=$(load)
        set -- $(timed "$pin" "$way" "$dir" "$n" "$w" "$h" "$k")
        echo "$c $cpus $way $k $1 $2 $l $r" >> "$results"
        printf '  %-9s %-3s %7.2f s wall, %7.2f s cpu\n' "$way" "$([ "$way" = pipeline ] && echo "$k")" "$1" "$2"
        names=$(cd "$dir/ref" && ls | tr '\n' ' ')
        # shellcheck disable=SC2086
        if ! "$same" "$dir/ref" "$dir" $names >/dev/null 2>&1; then
          echo "  $way $k: IMAGES DIFFER from per-frame's" >&2
        fi
      done
    done
  done
  r=$((r + 1))
done

med() { # case cpus way k column
  awk -v c="$1" -v p="$2" -v w="$3" -v k="$4" -v col="$5" \
    '$1 == c && $2 == p && $3 == w && (k == "" || $4 == k) { print $col }' "$results" | median
}

echo
echo "the sweep, medians over $rounds round(s) (wall seconds):"
for c in $cases; do
  IFS=: read -r n w h <<EOF
$c
EOF
  for where in $cpu_sets; do
    if [ "$where" = all ]; then cpus=$allcpus; else cpus=$where; fi
    printf '  %-26s' "$n frames ${w}x$h, $cpus cpus"
    for k in $(chunkings "$n" "$cpus"); do
      printf '  %sx%s %.2f' "$k" $(((n + k - 1) / k)) "$(med "$c" "$cpus" pipeline "$k" 5)"
    done
    echo
  done
done

echo
echo "medians over $rounds round(s); wall seconds; zefd/pl: the median of the rounds' ratios to the"
echo "best pipeline; idle: the share of processor time left unused"
printf '%-28s %7s' case zefd
[ -z "$base" ] || printf ' %7s' base
[ $all = 0 ] || printf ' %9s %7s' per-frame xargs
printf ' %9s %9s %8s %7s %7s %10s %9s %9s %s\n' "pipeline" "(K x runs)" "zefd/pl" "limit" \
  "lim/zefd" "idle zefd" "idle pl" "limit>3su" "load (median, range)"
for c in $cases; do
  IFS=: read -r n w h <<EOF
$c
EOF
  clean=$(awk -v c="$c" '$1 == c && $2 == "clean" { print $4 }' "$results")
  start=$(awk -v c="$c" '$1 == c && $2 == "start" { print $3 }' "$results")
  for where in $cpu_sets; do
    if [ "$where" = all ]; then cpus=$allcpus; else cpus=$where; fi
    zefd=$(med "$c" "$cpus" zefd "" 5)
    zcpu=$(med "$c" "$cpus" zefd "" 6)
    best="" bk=""
    for k in $(chunkings "$n" "$cpus"); do
      m=$(med "$c" "$cpus" pipeline "$k" 5)
      if [ -z "$best" ] || awk -v a="$m" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$m bk=$k; fi
    done
    bcpu=$(med "$c" "$cpus" pipeline "$bk" 6)
    # zefd against that pipeline round by round: each pair met the machine
    # at nearly the same time.
    ratio=$(awk -v c="$c" -v p="$cpus" -v k="$bk" '$1 == c && $2 == p && $3 == "zefd" { z[$8] = $5 }
      $1 == c && $2 == p && $3 == "pipeline" && $4 == k { b[$8] = $5 }
      END { for (r in z) if (r in b) print z[r] / b[r] }' "$results" | median)
    loads=$(awk -v c="$c" -v p="$cpus" '$1 == c && $2 == p { print $7 }' "$results" | sort -n)
    lmed=$(echo "$loads" | median)
    lmin=$(echo "$loads" | head -1)
    lmax=$(echo "$loads" | tail -1)
    printf '%-28s %7.2f' "$n frames ${w}x$h, $cpus cpus" "$zefd"
    [ -z "$base" ] || printf ' %7.2f' "$(med "$c" "$cpus" base "" 5)"
    [ $all = 0 ] || printf ' %9.2f %7.2f' "$(med "$c" "$cpus" per-frame "" 5)" "$(med "$c" "$cpus" xargs "" 5)"
    awk -v z="$zefd" -v zc="$zcpu" -v b="$best" -v bc="$bcpu" -v k="$bk" -v n="$n" -v p="$cpus" -v q="$ratio" \
      -v cl="$clean" -v s="$start" -v lm="$lmed" -v l0="$lmin" -v l1="$lmax" 'BEGIN {
        lim = cl / p + s
        printf " %9.2f %9s %8.2f %7.2f %7.2f %9.0f%% %8.0f%% %9s %s (%s-%s)\n", b,
          sprintf("%dx%d", k, int((n + k - 1) / k)), q, lim, lim / z,
          100 * (1 - zc / (p * z)), 100 * (1 - bc / (p * b)), (lim > 3 * s) ? "yes" : "no", lm, l0, l1 }'
  done
done
echo "targets: zefd/pl at most 1.05 in every case; lim/zefd at least 0.8 where limit>3su"
echo "(the limit more than three start-ups)"
