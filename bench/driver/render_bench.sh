#!/bin/sh
# Renders the same 30-frame animation (the demo project at 160x120) in
# several ways and prints the times and their ratios:
#   (a) zefd one frame after another (-j 1): the frame generator plus one
#       POV-Ray run per frame;
#   (b) a plain shell loop of 30 POV-Ray runs on scene files made beforehand
#       by the frame generator (the very scenes zefd renders);
#   (c) POV-Ray's own animation loop (+KFI1 +KFF30) over a scene that
#       includes the frame's scene file by its frame number;
#   (d) zefd with its default number of frames side by side.
# Then (a), (c) and (d) once more on two processors only (taskset), as on a
# 2-core machine.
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
cp "$demo/velto.syn" "$demo/velto.inc" "$demo/demo.pov" "$demo/demo.zef" .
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
  ZEFD_JOBS=1 $pin ./bin/zefd demo.zef zefd.exe '$RENDER.ZEF' 1 $frames 1 >/dev/null 2>&1 </dev/null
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
  $pin povray +ianim.pov +oc.png +kfi1 +kff$frames $opts 2>/dev/null
}

run_d() {
  $pin ./bin/zefd demo.zef zefd.exe '$RENDER.ZEF' 1 $frames 1 >/dev/null 2>&1 </dev/null
}

# Two processors of those this process may use, for the 2-core figures.
two=$(taskset -pc $$ | sed 's/.*: //' | awk -F, '{
  n = 0; out = "";
  for (i = 1; i <= NF && n < 2; i++) {
    split($i, r, "-"); lo = r[1]; hi = (r[2] == "") ? r[1] : r[2];
    for (c = lo; c <= hi && n < 2; c++) { out = out (n ? "," : "") c; n++ }
  }
  print out }')

pin=""
ratios=""
r=1
while [ $r -le "$rounds" ]; do
  pin=""
  t0=$(now); run_a; t1=$(now); run_b; t2=$(now); run_c; t3=$(now); run_d; t4=$(now)
  pin="taskset -c $two"
  u0=$(now); run_a; u1=$(now); run_c; u2=$(now); run_d; u3=$(now)
  line=$(awk -v a0="$t0" -v a1="$t1" -v a2="$t2" -v a3="$t3" -v a4="$t4" \
             -v b0="$u0" -v b1="$u1" -v b2="$u2" -v b3="$u3" 'BEGIN {
    a = a1 - a0; b = a2 - a1; c = a3 - a2; d = a4 - a3;
    a2c = b1 - b0; c2c = b2 - b1; d2c = b3 - b2;
    printf "%.2f %.2f %.2f %.2f %.3f %.3f %.2f %.2f %.2f %.2f %.2f %.2f %.2f", a, b, c, d, a / b, a / c,
      c / d, a / d, a2c, c2c, d2c, c2c / d2c, a2c / d2c }')
  set -- $line
  echo "round $r: (a) zefd -j1 $1 s, (b) shell loop $2 s, (c) animation loop $3 s, (d) zefd parallel $4 s"
  echo "  (a)/(b) $5, (a)/(c) $6; parallel speed-up: over the animation loop $7, over -j1 $8"
  echo "  on 2 processors ($two): (a) $9 s, (c) ${10} s, (d) ${11} s; over the animation loop ${12}, over -j1 ${13}"
  ratios="$ratios$5 $6 $7 $8 ${12} ${13}
"
  r=$((r + 1))
done

# (a) and (d) both write a0001.png ...: the last (d) run left them.
for way in a b c; do
  count=$(ls $way[0-9]*.png | wc -l)
  [ "$count" -eq $frames ] || { echo "($way) rendered $count of $frames frames" >&2; exit 1; }
done
median() {
  printf '%s' "$ratios" | awk -v k="$1" '{ print $k }' | sort -n | awk -v n="$rounds" 'NR == int((n + 1) / 2)'
}
echo "median over $rounds round(s): (a)/(b) = $(median 1), (a)/(c) = $(median 2);" \
  "frames per second of parallel zefd over the animation loop $(median 3), over -j1 $(median 4);" \
  "on 2 processors $(median 5) and $(median 6)"
