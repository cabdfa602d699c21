#!/bin/sh
# A control point dragged with the mouse in a real SDL window under its own
# Xvfb: the last point of the path "long" (drawn at window (340, 156) in the
# top view at zoom 1) is dragged to (360, 120) with xdotool; the point's
# marker must show there, and Ctrl+Z must take it back.  A held, still
# button must cost no more CPU than an idle editor.
# Arguments: the velto program, the directory with velto.syn and scene.zef.
set -eu
velto=$(readlink -f "$1")
data=$(readlink -f "$2")
. "$(dirname "$(readlink -f "$0")")/../velto_window.sh"
work=$(mktemp -d /tmp/velto_drag_XXXXXX)
velto_pid=""
trap '[ -z "$velto_pid" ] || kill -9 $velto_pid 2>/dev/null || true; stop_xvfb; [ -n "${VELTO_KEEP:-}" ] || rm -rf "$work"' EXIT INT TERM
cp "$data/velto.syn" "$data/scene.zef" "$work/"
cd "$work"

start_velto_window

# Pixels that are not black in the 9x9 square around window point (x, y),
# with the pointer (drawn in the window) out of the way.
lit() {
    xdotool mousemove --window "$wid" 630 475
    sleep 0.2
    import -window "$wid" "$3"
    convert "$3" -crop 9x9+$(($1 - 4))+$(($2 - 4)) +repage -colorspace gray -threshold 1% \
        -format "%[fx:round(mean*81)]" info:
}

# CPU ticks the editor has used so far.
ticks() {
    awk '{print $14 + $15}' /proc/$velto_pid/stat
}

before=$(lit 360 120 before.png)
xdotool mousemove --window "$wid" 340 156
sleep 0.2
xdotool mousedown 1
sleep 0.2
xdotool mousemove --window "$wid" 350 140
sleep 0.2
xdotool mousemove --window "$wid" 360 120
sleep 0.2
t0=$(ticks)
sleep 2
t1=$(ticks)
xdotool mouseup 1
sleep 0.5
dragged=$(lit 360 120 dragged.png)
xdotool key --window "$wid" ctrl+z
sleep 0.5
undone=$(lit 360 120 undone.png)
t2=$(ticks)
sleep 2
t3=$(ticks)

echo "marker pixels at the drop: before $before, dragged $dragged, undone $undone"
echo "CPU ticks in 2 s: held still $((t1 - t0)), idle $((t3 - t2))"
[ "$before" -eq 0 ] || { echo "the drop point is not empty before the drag"; exit 1; }
[ "$dragged" -gt 4 ] || { echo "the point did not follow the mouse"; exit 1; }
[ "$undone" -eq 0 ] || { echo "Ctrl+Z did not put the point back"; exit 1; }
# A still, held button is skipped like idling (a 2 s spin would be ~200).
[ $((t1 - t0)) -le $((t3 - t2 + 20)) ] || { echo "a held, still button costs CPU"; exit 1; }

kill -9 $velto_pid
velto_pid=""
echo "real drag ok"
