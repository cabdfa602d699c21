#!/bin/sh
# The File pick list and the "Exit program?" box in a real SDL window on an
# Xvfb display of its own: a held click on "Save" picks line 3 and the
# window shows the screen put back; a click on "No" answers 0.  Exit 77
# (skipped) only when Xvfb or the X tools are missing or Xvfb cannot start.
# Usage: real_window_demo.sh PROGRAM WORKDIR
set -u
prog=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../xvfb_display.sh"
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1

cleanup() {
    [ -n "${app:-}" ] && kill "$app" 2>/dev/null
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
}
fail() {
    echo "FAIL: $*"
    [ -f out.txt ] && { echo "--- program output"; cat out.txt; }
    [ -f err.txt ] && { echo "--- program errors"; cat err.txt; }
    cleanup
    exit 1
}
# Starts the demo of kind $1 and waits for its window; sets app and wid.
start_demo() {
    "$prog" "$1" >out.txt 2>err.txt &
    app=$!
    wid=$(timeout 10 xdotool search --sync --onlyvisible --name '^velto$' | head -n 1)
    [ -n "$wid" ] || fail "no window for $1"
    sleep 0.3
}
# A click that holds the button for 100 ms, at window position ($1, $2).
held_click() {
    xdotool mousemove --window "$wid" "$1" "$2"
    sleep 0.1
    xdotool mousedown 1
    sleep 0.1
    xdotool mouseup 1
    sleep 0.3
}
# Ends the demo with a termination request and waits up to 5 s.
stop_demo() {
    kill -TERM "$app"
    i=0
    while kill -0 "$app" 2>/dev/null; do
        i=$((i + 1)); [ $i -gt 100 ] && fail "no exit after SIGTERM"; sleep 0.05
    done
    wait "$app"
    status=$?
    app=""
    [ $status = 0 ] || fail "exit status $status"
}

for tool in Xvfb xdotool import convert; do
    command -v $tool >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done
start_xvfb 1024x768x24

pixel() { convert "$1" -depth 8 -format "%[hex:p{$2,$3}]" info:; }

# The File menu opens at (419, 17); "Save" is its third line.
start_demo menu
eval "$(xdotool getwindowgeometry --shell "$wid")"
import -window root -crop 640x480+$X+$Y +repage open.png || fail "capture"
# The list's black outline runs down x = 419 over the grey panel.
[ "$(pixel open.png 419 60)" = 000000 ] || fail "no pick list outline at (419, 60)"
held_click 450 50
import -window root -crop 640x480+$X+$Y +repage closed.png || fail "capture"
[ "$(pixel closed.png 419 60)" = AAAAAA ] || fail "the screen under the pick list was not put back"
stop_demo
grep -q '^menu: 3$' out.txt || fail "the click on Save was not line 3"

# "No" of the question box lies at (343, 255)-(407, 271).
start_demo confirm
held_click 370 263
stop_demo
grep -q '^confirm: 0$' out.txt || fail "the click on No did not answer 0"

cleanup
echo "real window: pick list and question box work"
