#!/bin/sh
# Clicks of no length in a real SDL window under its own Xvfb: xdotool
# "click" sends the press and the release together, as a touchpad tap does.
# Each must act exactly as a click by hand: left clicks on object list
# lines select them, a right click on a line selects it and opens its
# dialog, clicks on the timeline's header make the frame current, a click
# on Stop ends playback, and clicks on the buttons of the quit question
# answer it (No keeps the editor, Yes ends it with status 0).
# Arguments: the velto program, the directory with velto.syn and scene.zef.
set -eu
velto=$(readlink -f "$1")
data=$(readlink -f "$2")
. "$(dirname "$(readlink -f "$0")")/../velto_window.sh"
work=$(mktemp -d /tmp/velto_clicks_XXXXXX)
xvfb_pid=""
trap 'stop_xvfb; [ -n "${VELTO_KEEP:-}" ] || rm -rf "$work"' EXIT INT TERM
cp "$data/velto.syn" "$data/scene.zef" "$work/"
cd "$work"

start_velto_window
xdotool windowfocus --sync "$wid" 2>/dev/null || true
xdotool mousemove 1020 760

fail() {
    echo "FAIL: $*"
    cat err.txt
    kill $velto_pid 2>/dev/null || true
    exit 1
}
# A click of no length with button $3 (1 left, 3 right) at ($1, $2); the
# pointer then leaves the window at once, so that captures do not show it
# (and the click must not turn into a drag).
tap() { xdotool mousemove --window "$wid" "$1" "$2" click "$3" mousemove 1020 760; }
grab() { timeout 10 import -window "$wid" "$1" || true; }
# Checksum of the part WxH+X+Y ($2) of capture $1.
part() { convert "$1" -crop "$2" +repage -depth 8 rgb:- | md5sum; }
# Number of white pixels in the part $2 of capture $1 (the selected line
# of a list is drawn in white, the others in dark grey).
white() { convert "$1" -crop "$2" +repage -depth 8 txt:- | grep -c '#FFFFFF' || true; }
# Captures the window into now.png until the shell test $1 holds, for up to
# 10 s; 1 when it never did.
until_shown() {
    n=0
    while :; do
        grab now.png
        [ -f now.png ] && eval "$1" && return 0
        n=$((n + 1))
        [ $n -ge 50 ] && return 1
        sleep 0.2
    done
}
# Captures the window into $1 once three captures in a row are the same.
settle() {
    grab "$1"
    same=0
    n=0
    while [ $same -lt 2 ]; do
        sleep 0.25
        grab settle.png
        if [ "$(part settle.png 640x480+0+0)" = "$(part "$1" 640x480+0+0)" ]; then
            same=$((same + 1))
        else
            same=0
            cp settle.png "$1"
        fi
        n=$((n + 1))
        [ $n -lt 80 ] || fail "$2"
    done
}

settle start.png "the window does not come to rest after the start"

# Left clicks on the lines of the object list (box, hidden, ball): each
# line turns white.  The lines are 13 pixels apart from y 45.
for y in 58 84 45; do
    tap 450 $y 1
    until_shown "[ \$(white now.png 90x9+425+$((y - 4))) -gt 0 ]" ||
        fail "left click on the object list line at y $y was lost"
done

# A right click on "camera" selects it and opens the object dialog, whose
# light grey face covers the black of the view at (88, 230); Esc leaves
# the dialog.
pixel() { convert "$1" -depth 8 -format "%[hex:p{$2,$3}]" info:; }
tap 450 71 3
until_shown "[ \$(white now.png 90x9+425+67) -gt 0 ] && [ \$(pixel now.png 88 230) != 000000 ]" ||
    fail "right click on the object list line was lost"
xdotool key --window "$wid" Escape
until_shown "[ \$(pixel now.png 88 230) = 000000 ]" || fail "the object dialog did not close"

# Clicks on the timeline's header: frames 5, 9 and 3 in turn become the
# current frame, whose number the view shows in its bottom left corner.
corner=60x12+64+292
settle before_timeline.png "the window does not come to rest after the dialog"
last=before_timeline.png
for f in 5 9 3; do
    tap $((151 + (f - 1) * 8 + 3)) 345 1
    until_shown "[ \"\$(part now.png $corner)\" != \"\$(part $last $corner)\" ]" ||
        fail "click on frame $f of the timeline was lost"
    settle frame$f.png "the window does not come to rest after the click on frame $f"
    last=frame$f.png
done

# "Play" (Key window, row 0, column 0) starts playback; a click on the same
# button, now "Stop", ends it: the window comes to rest with the caption
# "Play" back.
play=70x14+6+325
tap 37 332 1
until_shown "[ \"\$(part now.png $corner)\" != \"\$(part $last $corner)\" ]" || fail "click on Play was lost"
sleep 0.5
tap 37 332 1
settle stopped.png "click on Stop during playback was lost: playback does not stop"
[ "$(part stopped.png $play)" = "$(part start.png $play)" ] || fail "the button does not read Play after Stop"

# The quit question: "No" keeps the editor and gives back the window as it
# was, "Yes" ends it.
question=212x62+214+206
xdotool key --window "$wid" q
until_shown "[ \"\$(part now.png $question)\" != \"\$(part stopped.png $question)\" ]" ||
    fail "no quit question"
tap 375 262 1
until_shown "[ \"\$(part now.png 640x480+0+0)\" = \"\$(part stopped.png 640x480+0+0)\" ]" ||
    fail "click on No of the quit question was lost"
kill -0 $velto_pid 2>/dev/null || fail "velto ended on No"
xdotool key --window "$wid" q
until_shown "[ \"\$(part now.png $question)\" != \"\$(part stopped.png $question)\" ]" ||
    fail "no quit question the second time"
tap 279 262 1
i=0
while kill -0 $velto_pid 2>/dev/null && [ $i -lt 200 ]; do sleep 0.05; i=$((i + 1)); done
kill -0 $velto_pid 2>/dev/null && fail "click on Yes of the quit question was lost: velto did not exit"
status=0
wait $velto_pid || status=$?
[ $status -eq 0 ] || fail "velto exited with $status"
echo "short clicks run passed"
