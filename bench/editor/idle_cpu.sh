#!/bin/sh
# Idle CPU of velto in a real SDL window under Xvfb: the processor time the
# process uses over 10 seconds of doing nothing, as a share of one core
# (target: below 2%).  Argument: the velto program.
set -eu
velto=$(readlink -f "$1")
seconds=${2:-10}
work=$(mktemp -d /tmp/velto_idle_XXXXXX)
trap 'kill $velto_pid $xvfb_pid 2>/dev/null || true; rm -rf "$work"' EXIT INT TERM
cd "$work"
printf 'location 0\nrotate 0\nscale 0\n' >velto.syn
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>display.txt 2>/dev/null &
xvfb_pid=$!
while [ ! -s display.txt ]; do sleep 0.05; done
DISPLAY=:$(head -n1 display.txt) VELTO_SCALE=1 "$velto" >/dev/null 2>&1 &
velto_pid=$!
sleep 2
hz=$(getconf CLK_TCK)
t0=$(awk '{print $14 + $15}' /proc/$velto_pid/stat)
sleep "$seconds"
t1=$(awk '{print $14 + $15}' /proc/$velto_pid/stat)
awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$seconds" \
    'BEGIN { p = (b - a) / hz / s * 100; printf "idle CPU %.2f%% of one core over %d s (target below 2%%)\n", p, s; exit (p < 2 ? 0 : 1) }'
