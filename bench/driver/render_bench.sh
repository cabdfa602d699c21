#!/bin/sh
# Renders the same 30-frame animation (the demo project at 160x120) three
# ways and prints the times and their ratios:
#   (a) zefd: the frame generator plus one POV-Ray run per frame;
#   (b) a plain shell loop of 30 POV-Ray runs on scene files made beforehand
#       by the frame generator (the very scenes zefd renders);
#   (c) POV-Ray's own animation loop (+KFI1 +KFF30) over a scene that
#       includes the frame's scene file by its frame number.
# Usage: render_bench.sh BIN_DIR DEMO_DIR [ROUNDS]
#   BIN_DIR holds zefd and zef3; ROUNDS (default 1) repeats the three runs
#   in turn and prints each round and the median ratios.
set -eu
bin=$(cd "$1" && pwd)
demo=$(cd "$2" && pwd)
rounds=${3:-1}
frames=30
opts="+w160 +h120 +a0.3 +fn -d"

work=$(mktemp -d "${TMPDIR:-/tmp}/velto_bench_XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir bin
cp "$bin/zefd" "$bin/zef3" bin/
cp "$demo/velto.syn" "$demo/demo.pov" "$demo/demo.zef" .
sed -e 's/^width .*/width 160/' -e 's/^height .*/height 120/' \
    -e "s/^command .*/command povray +itmp_rndr.pov +oa%f%.png $opts/" demo.zef > '$RENDER.ZEF'
# The editor's stand-in: zefd hands back to it at the end.
printf '#!/bin/sh\nexit 0\n' > velto
chmod +x velto

# The scene files of (b) and (c), made by the frame generator.
f=1
while [ $f -le $frames ]; do
  ./bin/zef3 '$RENDER.ZEF' $f >/dev/null
  cp tmp_rndr.pov "scene$(printf %04d $f).pov"
  f=$((f + 1))
done
echo '#include concat("scene", str(frame_number, -4, 0), ".pov")' > anim.pov

now() { date +%s.%N; }

run_a() {
  ./bin/zefd demo.zef zefd.exe '$RENDER.ZEF' 1 $frames 1 >/dev/null 2>&1 </dev/null
}
run_b() {
  f=1
  while [ $f -le $frames ]; do
    n=$(printf %04d $f)
    povray +iscene$n.pov +ob$n.png $opts 2>/dev/null
    f=$((f + 1))
  done
}
run_c() {
  povray +ianim.pov +oc.png +kfi1 +kff$frames $opts 2>/dev/null
}

ratios=""
r=1
while [ $r -le "$rounds" ]; do
  t0=$(now); run_a; t1=$(now); run_b; t2=$(now); run_c; t3=$(now)
  line=$(awk -v a0="$t0" -v a1="$t1" -v a2="$t2" -v a3="$t3" 'BEGIN {
    a = a1 - a0; b = a2 - a1; c = a3 - a2;
    printf "%.2f %.2f %.2f %.3f %.3f", a, b, c, a / b, a / c }')
  set -- $line
  echo "round $r: (a) zefd $1 s, (b) shell loop $2 s, (c) animation loop $3 s; (a)/(b) $4, (a)/(c) $5"
  ratios="$ratios$4 $5
"
  r=$((r + 1))
done

for way in a b c; do
  count=$(ls $way[0-9]*.png | wc -l)
  [ "$count" -eq $frames ] || { echo "($way) rendered $count of $frames frames" >&2; exit 1; }
done
ab=$(printf '%s' "$ratios" | awk '{ print $1 }' | sort -n | awk -v n="$rounds" 'NR == int((n + 1) / 2)')
ac=$(printf '%s' "$ratios" | awk '{ print $2 }' | sort -n | awk -v n="$rounds" 'NR == int((n + 1) / 2)')
echo "median over $rounds round(s): (a)/(b) = $ab, (a)/(c) = $ac"
