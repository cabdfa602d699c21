#!/bin/sh
# The editor on the desktop, in a real window under an Xvfb display of its
# own, on a scratch copy of the example with its shipped configuration and
# the real programs (POV-Ray renders, velto-build joins, the configured
# player plays).  One editor process and one window throughout:
#   - the title names the project, and marks it once it is changed;
#   - Right, End, Left, Home step the frame, and the timeline's white
#     column follows the frame, also after Play and Stop;
#   - the wheel zooms the 3D view;
#   - the last-frame field: typing replaces the text, a click puts the
#     cursor where it is made;
#   - Render > Preview 1 > All > Ok renders 30 frames beside the editor
#     (ZEFD_JOBS=1: one after another, slow enough to watch): a capture in
#     the middle shows the progress over its bar and the Stop button, the
#     editor still takes keys, and Stop ends the range with the frames done
#     kept and said;
#   - Build and Play run beside the editor while it still draws;
#   - resized to 1000x700 the window shows the picture scaled with its
#     aspect (every pixel as the back end maps pointers: scaled_check), and
#     a click at the scaled place of "Next" lands on it (the record file
#     shows where the press was seen, the frame shows that it acted).
# Exit 77 (skipped) when a program needed is missing.  Arguments: the bin
# directory of the build, the example directory, the built velto.cfg, the
# screen_text and scaled_check tools.
set -u
bin=$(readlink -f "$1")
example=$(readlink -f "$2")
cfg=$(readlink -f "$3")
text=$(readlink -f "$4")
check=$(readlink -f "$5")

for tool in Xvfb xdotool xprop import compare convert povray ffmpeg; do
    command -v $tool >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done
command -v ffplay >/dev/null 2>&1 || command -v mpv >/dev/null 2>&1 ||
    { echo "SKIP: no player (ffplay, mpv)"; exit 77; }

here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/velto_desktop_XXXXXX)
xvfb=""
pid=""
player=""
cleanup() {
    [ -n "$player" ] && kill "$player" 2>/dev/null
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    [ -n "${VELTO_KEEP:-}" ] || rm -rf "$work"
}
trap cleanup EXIT
trap "exit 1" INT TERM
fail() {
    echo "FAIL: $*"
    echo "--- errors"; tail -n 20 "$work/err.txt" 2>/dev/null
    exit 1
}
cd "$work" || exit 1
cp "$example"/*.zef "$example"/*.pov "$example"/*.syn "$example"/*.inc .
cp "$cfg" velto.cfg

. "$here/../xvfb_display.sh"
start_xvfb 1280x1024x24
unset VELTO_REPLAY_NEXT VELTO_HANDOVER VISUAL EDITOR
ZEFD_JOBS=1
VELTO_RECORD=rec.txt
PATH=$bin:$PATH
export ZEFD_JOBS VELTO_RECORD PATH

# The first window shown by process $1, within 10 s ($2 says whose).
window_of() {
    i=0
    while :; do
        w=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n1)
        [ -n "$w" ] && { echo "$w"; return 0; }
        i=$((i + 1))
        [ $i -gt 200 ] && return 1
        sleep 0.05
    done
}

"$bin/velto" demo.zef </dev/null >out.txt 2>err.txt &
pid=$!
wid=$(window_of "$pid") || fail "no velto window"
sleep 0.5

# The same editor process with the same one window, still there.
same() {
    kill -0 "$pid" 2>/dev/null || fail "velto ended ($1)"
    [ "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | tr '\n' ' ')" = "$wid " ] ||
        fail "the window is not the one velto opened ($1)"
}
grab() { timeout 10 import -window "$wid" "$1" 2>/dev/null || fail "cannot capture the window"; }
park() { xdotool mousemove 1270 1010; }
click() {
    xdotool mousemove --window "$wid" "$1" "$2" mousedown 1
    sleep 0.08
    xdotool mouseup 1
    sleep 0.3
}
key() { xdotool key --window "$wid" "$@"; sleep 0.2; }
# Texts of a capture: the message line, the frame in the 3D view's corner,
# the last-frame button, the title.
message_of() { "$text" "$1" 6 467 63; }
frame_of() { "$text" "$1" 66 296 6; }
last_of() { "$text" "$1" 66 443 2; } # a two-digit caption
title() { xprop -id "$wid" WM_NAME | sed 's/^[^"]*"//; s/"$//'; }
# The frame whose column of the timeline is white (its number).
column_of() {
    x=$("$text" white-column "$1" 148 320 630 358)
    [ "$x" -ge 0 ] && echo $(((x - 151) / 8 + 1))
}
# Waits up to $3 tenths of a second until command $1 on a fresh capture
# (the pointer parked outside the window) prints text matching the
# extended expression $2; the capture stays in now.png and the text in
# $got.
wait_for() {
    i=0
    park
    while :; do
        grab now.png
        got=$($1 now.png)
        echo "$got" | grep -Eq "$2" && return 0
        i=$((i + 1))
        [ $i -gt "$3" ] && fail "waited for \"$2\", $1 shows \"$got\""
        sleep 0.1
    done
}
# The frame shown and the timeline's column agree, on frame $1.
frame_is() {
    park
    wait_for frame_of "^$1\$" 50
    [ "$(column_of now.png)" = "$1" ] || fail "frame $1 shown, the timeline's column is $(column_of now.png)"
}

[ "$(title)" = "DEMO.ZEF - velto" ] || fail "title \"$(title)\""

# Frame keys.
key Right Right
frame_is 3
key End
frame_is 30
key Left
frame_is 29
key Home
frame_is 1
key Left
frame_is 30
key Home
frame_is 1
same "frame keys"

# The wheel zooms the view under the pointer, in and out.
park
grab w0.png
view() { convert "$1" -crop 340x280+68+8 +repage -depth 8 rgb:- | md5sum; }
xdotool mousemove --window "$wid" 240 150 click 4
sleep 0.5
park
grab w1.png
[ "$(view w0.png)" != "$(view w1.png)" ] || fail "the wheel did not zoom the view"
xdotool mousemove --window "$wid" 240 150 click 5
sleep 0.5
park
grab w2.png
[ "$(view w1.png)" != "$(view w2.png)" ] || fail "the wheel did not zoom back"
same "wheel"

# The last-frame field: "30" is selected when the dialog opens, so 48
# replaces it; then a click after the text and Backspace make it 4, and 0
# makes 40; then 30 again.  The project is changed: the title says so.
click 73 446
sleep 0.3
xdotool type --window "$wid" 48
key ctrl+Return
wait_for last_of "^48\$" 30
[ "$(title)" = "*DEMO.ZEF - velto" ] || fail "no unsaved mark in the title: \"$(title)\""
click 73 446
sleep 0.3
click 308 150
key BackSpace
xdotool type --window "$wid" 0
key ctrl+Return
wait_for last_of "^40\$" 30
click 73 446
sleep 0.3
xdotool type --window "$wid" 30
key ctrl+Return
wait_for last_of "^30\$" 30
same "field editing"

# Play, then Stop: the timeline's column is where the frame stopped.
click 37 332
sleep 1.5
click 37 332
sleep 0.5
park
grab played.png
played=$(frame_of played.png)
[ "$played" != 1 ] || fail "Play did not play"
frame_is "$played"

# A render of the 30 frames beside the editor.
click 460 294
click 460 318
click 111 159
click 138 243
park
wait_for message_of "^Rendering frame [0-9]+, ([2-9]|1[0-9]) of 30 done, [0-9:]+ elapsed, [0-9:]+ left$" 300
cp now.png mid_render.png
[ "$("$text" mid_render.png 521 463 637 477)" = Stop ] || fail "no Stop button during the render"
[ "$(convert mid_render.png -depth 8 -format '%[hex:p{8,475}]' info:)" = 55FF55 ] ||
    fail "no progress bar on the message line"
# The editor takes keys meanwhile.
before=$(frame_of mid_render.png)
key Right
frame_is $((before + 1))
same "during the render"
click 578 470
park
wait_for message_of "^Render stopped at frame [0-9]+: [0-9]+ of 30 frames done and kept$" 100
done_said=$(echo "$got" | sed 's/.*: \([0-9]*\) of 30.*/\1/')
next=$(echo "$got" | sed 's/.*at frame \([0-9]*\):.*/\1/')
[ "$(ls frame*.png | wc -l)" -eq "$done_said" ] ||
    fail "$done_said frames said, $(ls frame*.png | wc -l) there"
n=1
while [ $n -le "$done_said" ]; do
    [ -f "$(printf 'frame%04d.png' $n)" ] || fail "frame $n is said done but missing"
    n=$((n + 1))
done
[ "$next" -eq $((done_said + 1)) ] || fail "the first frame not rendered is $next"
[ -f zefd.log ] || fail "no zefd.log"
[ -f '$velto.out' ] && fail "the render's output file was left"
frame_is $((before + 1))
same "after the render"

# Build, then Play with the player's window open beside the editor.
click 460 294
click 460 354
park
wait_for message_of "^Tool velto-build done\$" 300
[ -s DEMO.mp4 ] || fail "Build made no DEMO.mp4"
click 460 294
click 460 366
i=0
while [ -z "$player" ]; do
    player=$(pgrep -P "$pid" -x ffplay || pgrep -P "$pid" -x mpv)
    i=$((i + 1))
    [ $i -gt 100 ] && fail "no player started beside the editor"
    sleep 0.1
done
pwin=$(window_of "$player") || fail "the player shows no window"
here=$(frame_of now.png)
key Right
frame_is $((here + 1))
same "while the player plays"
xdotool key --window "$pwin" q
i=0
while kill -0 "$player" 2>/dev/null; do
    i=$((i + 1))
    [ $i -gt 100 ] && fail "the player did not end"
    sleep 0.1
done
player=""
wait_for message_of "^Tool (ffplay|mpv) done\$" 50
same "after Play"

# Resized: the same picture scaled with bars at the sides, and a click at
# the scaled place of "Next" (107, 427) lands on it.
park
grab before_resize.png
# Where the whole of it is on the screen.
xdotool windowmove "$wid" 0 0
xdotool windowsize "$wid" 1000 700
i=0
while :; do
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    [ "$WIDTH" = 1000 ] && [ "$HEIGHT" = 700 ] && break
    i=$((i + 1))
    [ $i -gt 100 ] && fail "the window was not resized: ${WIDTH}x${HEIGHT}"
    sleep 0.05
done
n=0
while :; do
    sleep 0.3
    grab resized.png
    differ=$("$check" compare resized.png before_resize.png)
    [ "$differ" = 0 ] && break
    n=$((n + 1))
    [ $n -gt 20 ] && fail "the window at 1000x700 differs from the picture in $differ pixels"
done
# The middle of picture pixel (107, 427) in the window: the picture is
# 933x700 from x 33.
wx=$((33 + (2 * 107 + 1) * 933 / 1280))
wy=$(((2 * 427 + 1) * 700 / 960))
[ "$("$check" map 1000 700 $wx $wy)" = "107 427" ] || fail "window pixel $wx $wy is not picture pixel 107 427"
here=$(frame_of before_resize.png)
click $wx $wy
sleep 0.3
grep -B3 '^press left' rec.txt | grep '^move' | tail -n1 | grep -q '^move 107 427$' ||
    fail "the press was seen at $(grep -B3 '^press left' rec.txt | grep '^move' | tail -n1)"
xdotool windowsize "$wid" 640 480
sleep 0.5
frame_is $((here + 1))
same "after the resize"

# Quit: the project is changed, the question has Save; Yes (the default)
# ends the editor.
[ "$(title)" = "*DEMO.ZEF - velto" ] || fail "title \"$(title)\""
key q
sleep 0.5
xdotool key --window "$wid" ctrl+Return 2>/dev/null
i=0
while kill -0 "$pid" 2>/dev/null && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
kill -0 "$pid" 2>/dev/null && fail "velto did not quit"
wait "$pid"
status=$?
pid=""
[ $status -eq 0 ] || fail "velto exited with $status"
echo "desktop window test passed"
