#!/bin/sh
# Editing in a real SDL window under its own Xvfb: Path > New with Ok,
# Ctrl+Z (the path goes), Ctrl+Y (it comes back), save over the project
# file, quit; the saved file must hold the new path beside the old one.
# Arguments: the velto program, the directory with velto.syn and scene.zef.
set -eu
velto=$(readlink -f "$1")
data=$(readlink -f "$2")
. "$(dirname "$(readlink -f "$0")")/../velto_window.sh"
work=$(mktemp -d /tmp/velto_edit_xvfb_XXXXXX)
xvfb_pid=""
trap 'stop_xvfb; [ -n "${VELTO_KEEP:-}" ] || rm -rf "$work"' EXIT INT TERM
cp "$data/velto.syn" "$data/scene.zef" "$work/"
cd "$work"

start_velto_window
xdotool windowfocus --sync "$wid" 2>/dev/null || true

click() {
    xdotool mousemove --window "$wid" "$1" "$2" mousedown 1
    sleep 0.1
    xdotool mouseup 1
}
key() {
    xdotool key --window "$wid" "$1"
    sleep 0.4
}

# The "Path" button of the project window; its menu opens over it with
# "New" on the first line.
click 585 26
sleep 0.4
click 577 26
sleep 0.5
key ctrl+Return
import -window "$wid" made.png
key ctrl+z
import -window "$wid" undone.png
key ctrl+y
import -window "$wid" redone.png
key s
key ctrl+Return          # "Save file as:" SCENE.ZEF
key ctrl+Return          # "Replace existing ...?" Yes
key q
xdotool key --window "$wid" ctrl+Return 2>/dev/null || true
i=0
while kill -0 $velto_pid 2>/dev/null && [ $i -lt 300 ]; do sleep 0.05; i=$((i + 1)); done
if kill -0 $velto_pid 2>/dev/null; then
    echo "velto did not exit"; kill $velto_pid; exit 1
fi
status=0
wait $velto_pid || status=$?
[ $status -eq 0 ] || { echo "velto exited with $status"; cat out.txt err.txt; exit 1; }

saved=$(ls | grep -i '^scene\.zef$' | head -n1)
grep -q '^path path1 1$' "$saved" || { echo "the new path was not saved"; cat "$saved"; exit 1; }
grep -q '^path track 1$' "$saved" || { echo "the old path is gone"; exit 1; }
# Undo and redo showed in the window: the path list changed each time.
sum() { convert "$1" -depth 8 rgb:- | md5sum; }
[ "$(sum made.png)" != "$(sum undone.png)" ] || { echo "Ctrl+Z changed nothing"; exit 1; }
[ "$(sum made.png)" = "$(sum redone.png)" ] || { echo "Ctrl+Y did not bring the path back"; exit 1; }
echo "real window editing run passed"
