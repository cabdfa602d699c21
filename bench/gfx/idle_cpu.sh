#!/bin/sh
# Idle CPU of the SDL screen: runs gfx_idle in a window on an Xvfb display
# of its own for 5 seconds and prints the share of one core it used.
# Usage: bench/gfx/idle_cpu.sh [path/to/gfx_idle]   (default build/bench/gfx/gfx_idle)
set -u
prog=${1:-build/bench/gfx/gfx_idle}
seconds=5
work=$(mktemp -d)
: > "$work/dpy"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/dpy" >/dev/null 2>&1 &
xvfb=$!
i=0
while [ ! -s "$work/dpy" ]; do
    i=$((i + 1)); [ $i -gt 100 ] && { echo "Xvfb cannot start"; kill $xvfb 2>/dev/null; exit 1; }
    sleep 0.05
done
DISPLAY=:$(head -n 1 "$work/dpy") VELTO_SCALE=1 "$prog" >"$work/out" 2>&1 &
app=$!
i=0
while ! grep -q ready "$work/out" 2>/dev/null; do
    i=$((i + 1)); [ $i -gt 200 ] && { echo "gfx_idle did not start"; cat "$work/out"; kill $app $xvfb; exit 1; }
    sleep 0.05
done
sleep 0.5
hz=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$app/stat"; }
c0=$(cpu)
t0=$(date +%s.%N)
sleep $seconds
c1=$(cpu)
t1=$(date +%s.%N)
kill -TERM $app
wait $app
kill $xvfb
wait $xvfb 2>/dev/null
rm -rf "$work"
awk -v c0="$c0" -v c1="$c1" -v t0="$t0" -v t1="$t1" -v hz="$hz" 'BEGIN {
    pct = 100 * (c1 - c0) / hz / (t1 - t0);
    printf "idle CPU of the SDL screen: %.2f%% of one core over %.1f s (target below 2%%)\n", pct, t1 - t0 }'
