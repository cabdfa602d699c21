#!/bin/sh
# Compares two builds of zef3 byte for byte: runs each, in its own copy of
# the same project, over single frames and ranges (steps 1 and more, and
# ranges that stop at a failing frame) of the benchmark animation, the
# examples and a set of awkward templates, and compares what each prints,
# its exit status and every file it leaves.  Prints one line a difference
# and "same" when there is none.
# Usage: bench/generator/zef3_compare.sh OLD_ZEF3 NEW_ZEF3 [build directory]
set -eu
top=$(cd "$(dirname "$0")/../.." && pwd)
old=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
new=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
build=${3:-$top/build}
maker=$build/bench/generator/make_bench_animation
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
differences=0
runs=0

# Runs both programs with the arguments after the first in a copy of the
# project directory $1 and compares the outcome.
compare() {
  project=$1; shift
  for which in old new; do
    rm -rf "$work/$which"
    cp -r "$project" "$work/$which"
    prog=$old; [ "$which" = new ] && prog=$new
    status=0
    (cd "$work/$which" && "$prog" "$@" >"$work/$which.out" 2>&1) || status=$?
    echo "$status" >>"$work/$which.out"
  done
  runs=$((runs + 1))
  if ! cmp -s "$work/old.out" "$work/new.out" || ! diff -r "$work/old" "$work/new" >/dev/null; then
    echo "differs: $(basename "$project") $*"
    differences=$((differences + 1))
  fi
}

# Every run of the comparison over project $1 with animation file $2.
compare_all() {
  compare "$1" "$2" 1
  compare "$1" "$2" 10
  compare "$1" "$2" 37
  compare "$1" --range "$2" 1 480 1
  compare "$1" --range "$2" 3 100 7
  compare "$1" --range "$2" 0 40 3
  compare "$1" --range "$2" 9990 10003 1
}

for objects in 100 1000; do
  for markers in 1000 20; do
    dir=$work/bench-$objects-$markers
    mkdir -p "$dir"
    "$maker" "$dir" "$objects" "$markers"
    compare_all "$dir" bench.zef
  done
done
compare_all "$top/examples/demo" demo.zef
compare_all "$top/examples/stones" stones.zef

# Awkward templates over one animation: macros and markers of every kind,
# unknown ones, lines that outgrow the line buffer, kept case, no commas.
fixture=$work/fixture
mkdir -p "$fixture"
cat >"$fixture/walk.zef" <<'ZEF'
start 1
stop 20
width 64
height 48
input scene.pov
output out
command render +i tmp_rndr +o %N%%F%.tga
path p
(0,0,0)
(1,2,3)
(4,0,1)
end
object ball (10,10,10)
1 location (1,2,3)
9 location (9,8,7) easeto 50
1 rotate (0,0.5,1)
1 radius 0.25
9 radius (2)
20 path p (30, 0.25, 0) easefrom 20
end
object moon (1,1,1) linkto ball yyyyyyyyyyy
1 location (0,5,0)
end
object a (1,1,1) linkto b
1 location (1,1,1)
end
object b (1,1,1) linkto a
1 scale (2,2,2)
end
ZEF
long=$(printf "%0240d" 0)
plain='location 0\nrotate 0\nscale 0\ncolor 0\nradius 1\n'
printf "$plain" >"$fixture/velto.syn"

# Lines of markers and macros the run takes without an error, at every
# frame: their text moves and repeats.
cat >"$fixture/clean.pov" <<'POV'
#declare F = %f%; // frame %f% of %w% x %h%
<%ball location%> %ball rotate% %ball radius% %f% %w% %h%
<%moon location%> // moon %moon scale%
%a location% %b location% %a scale% %b scale% %a location%
%ball location%%moon location%%f% %ball  location% %BALL ROTATE%
A Line In Capitals %W%x%H% %Moon Rotate%

POV
# Lines with every kind of unknown or malformed marker and macro (the run
# stops at its first frame).
{
  cat "$top"/tests/generator/corpus_template/*.pov
  cat "$fixture/clean.pov"
  echo "x/%ghost location%/y %ball location%"
  echo "x/%ball path%/y %ball location%"
  echo "%f% %f% %ball location% %F%"
  echo "%ball location%f% %w% %ball scale%"
  echo "a % b %ball location%"
  echo "$long %f%%f%"
  echo "$long %ball location%"
  echo "%f%${long}%w%%h%"
} >"$fixture/errors.pov"
# Lines that first outgrow the line buffer at frame 10000, through a macro
# or through one of their markers: those of the shapes below that the old
# program runs without an error at frame 9999 but not at 10000.
: >"$fixture/cut.pov"
for pad in $(seq 180 252); do
  text=$(printf "%0${pad}d" 0)
  for line in "%f%$text" "%f% $text %ball location%" "%f% $text %ball location% %moon location%" \
              "%f%$text %ball rotate% %w%" "$text %ball location% %f% %moon rotate% %h%"; do
    printf 'input one.pov\ncommand r %%f%%\n' >"$fixture/one.zef"
    sed -n '/^path/,$p' "$fixture/walk.zef" >>"$fixture/one.zef"
    echo "$line" >"$fixture/one.pov"
    if (cd "$fixture" && "$old" one.zef 9999 | grep -q ERROR); then continue; fi
    (cd "$fixture" && "$old" one.zef 10000 | grep -q "longer than") && echo "$line" >>"$fixture/cut.pov"
  done
done
rm -f "$fixture"/one.* "$fixture"/tmp_rndr* "$fixture"/\$TMP_BAT*
cat "$fixture/clean.pov" >>"$fixture/cut.pov"
echo "$(wc -l <"$fixture/cut.pov") lines in the template of frames that fail at 10000"

for tmpl in clean errors cut; do
  sed "s/^input .*/input $tmpl.pov/" "$fixture/walk.zef" >"$fixture/$tmpl.zef"
done
for syntax in "$plain" "${plain}case keep\ncommas off\n"; do
  printf "$syntax" >"$fixture/velto.syn"
  compare_all "$fixture" clean.zef
  compare_all "$fixture" errors.zef
  compare_all "$fixture" cut.zef
done

echo "$runs runs compared"
[ "$differences" -eq 0 ] && echo same
