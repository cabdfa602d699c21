#!/bin/sh
# velto in a real SDL window under its own Xvfb: open the test scene, click
# "Next" and "Play" with xdotool, ask it to terminate and answer No, open
# a dialog and ask again, press "q" and answer Yes, capture the window at
# each step, and check that the frame changed, the questions were shown,
# the request closed the dialog and velto exited with 0.
# Arguments: the velto program, the directory with velto.syn and scene.zef.
set -eu
velto=$(readlink -f "$1")
data=$(readlink -f "$2")
. "$(dirname "$(readlink -f "$0")")/../velto_window.sh"
work=$(mktemp -d /tmp/velto_xvfb_XXXXXX)
trap 'stop_xvfb; [ -n "${VELTO_KEEP:-}" ] || rm -rf "$work"' EXIT INT TERM
cp "$data/velto.syn" "$data/scene.zef" "$work/"
cd "$work"

start_velto_window

# A click as a hand makes it: the button stays down for a moment.
click() {
    xdotool mousemove --window "$wid" "$1" "$2" mousedown 1
    sleep 0.1
    xdotool mouseup 1
}

# Frame number area of the 3D view (bottom-left corner of the view).
crop() { convert "$1" -crop 60x12+64+292 +repage -depth 8 rgb:- | md5sum; }
whole() { convert "$1" -depth 8 rgb:- | md5sum; }
# The 3D view without its frame number.
view() { convert "$1" -crop 340x280+68+8 +repage -depth 8 rgb:- | md5sum; }
grab() { timeout 10 import -window "$wid" "$1" || true; }
# Captures the window into $2 until its part $1 (crop or whole) differs
# from the capture $3, for up to 10 s: a slow machine may take a while to
# draw what the input asked for.  The assertions below judge the result.
capture_after() {
    n=0
    while :; do
        grab "$2"
        [ -f "$2" ] && [ "$($1 "$2")" != "$($1 "$3")" ] && return 0
        n=$((n + 1))
        [ $n -ge 50 ] && return 0
        sleep 0.2
    done
}
# Captures the window into $1 until three captures in a row are the same:
# the editor has done all it was asked and nothing moves.  Fails ($2 says
# what did not come to rest) after about 20 s.
settle() {
    grab settle.png
    same=0
    n=0
    while [ $same -lt 2 ]; do
        sleep 0.25
        grab "$1"
        if [ -f "$1" ] && [ -f settle.png ] && [ "$(whole "$1")" = "$(whole settle.png)" ]; then
            same=$((same + 1))
        else
            same=0
            cp "$1" settle.png 2>/dev/null || true
        fi
        n=$((n + 1))
        if [ $n -ge 80 ]; then echo "$2"; exit 1; fi
    done
}
# A change of the whole window after $2, then until it stands still ($3
# says what did not come to rest).
change_settled() {
    capture_after whole "$1" "$2"
    settle "$1" "$3"
}
settle before.png "the window does not come to rest after the start"
# "Next": Key window, row 5, column 1.  "Play": row 0, column 0; played
# for a second, then stopped with the same button ("Stop").
click 107 427
capture_after crop after_next.png before.png
click 37 332
capture_after crop after_play.png after_next.png
sleep 1
click 37 332
# Each check below compares with the capture before it, so every capture
# must show the input before it fully done: playing, the frame changes with
# every tick, and once stopped the window stands still.
settle stopped.png "playback does not stop"
xdotool windowfocus --sync "$wid" 2>/dev/null || true
# A termination request (as closing the window) asks too; "No" (Esc) keeps
# the editor running.
kill -TERM $velto_pid
change_settled term_question.png stopped.png "the window does not come to rest after the request"
xdotool key --window "$wid" Escape
change_settled after_no.png term_question.png "the window does not come to rest after No"
kill -0 $velto_pid 2>/dev/null || { echo "velto ended on No"; exit 1; }
# A hang-up (the terminal velto was started from closed) asks the same,
# where it used to end the editor and lose its unsaved work.
kill -HUP $velto_pid
change_settled hup_question.png after_no.png "the window does not come to rest after the hang-up"
xdotool key --window "$wid" Escape
change_settled after_hup_no.png hup_question.png "the window does not come to rest after No"
kill -0 $velto_pid 2>/dev/null || { echo "velto ended on a hang-up"; exit 1; }
# A termination request while a dialog is open (Object > New) closes the
# dialog as Esc does and asks at once; "No" then leaves no dialog in the
# 3D view, which is drawn as before the dialog.
click 525 26
click 515 25
# The dialog's text cursor blinks: its window never stands still.
capture_after view dialog.png after_no.png
kill -TERM $velto_pid
change_settled dialog_question.png dialog.png "the window does not come to rest after the request (the dialog stays open?)"
xdotool key --window "$wid" Escape
change_settled after_dialog.png dialog_question.png "the window does not come to rest after No"
kill -0 $velto_pid 2>/dev/null || { echo "velto ended on No over the dialog"; exit 1; }
xdotool key --window "$wid" q
capture_after whole question.png after_dialog.png
# The window goes away while xdotool still sends the key release.
xdotool key --window "$wid" ctrl+Return 2>/dev/null || true
status=0
i=0
while kill -0 $velto_pid 2>/dev/null && [ $i -lt 300 ]; do sleep 0.05; i=$((i + 1)); done
if kill -0 $velto_pid 2>/dev/null; then
    echo "velto did not exit"; kill $velto_pid; exit 1
fi
wait $velto_pid || status=$?
[ $status -eq 0 ] || { echo "velto exited with $status"; cat out.txt err.txt; exit 1; }

# The frame number in the view's corner changed with "Next" and "Play".
[ "$(crop before.png)" != "$(crop after_next.png)" ] || { echo "Next did not change the frame"; exit 1; }
[ "$(crop after_next.png)" != "$(crop after_play.png)" ] || { echo "Play did not change the frame"; exit 1; }
[ "$(whole term_question.png)" != "$(whole stopped.png)" ] ||
    { echo "no question on the termination request"; exit 1; }
[ "$(whole after_no.png)" = "$(whole stopped.png)" ] ||
    { echo "No on the termination question did not give back the window as it was"; exit 1; }
[ "$(whole hup_question.png)" != "$(whole after_no.png)" ] || { echo "no question on the hang-up"; exit 1; }
[ "$(whole after_hup_no.png)" = "$(whole after_no.png)" ] ||
    { echo "No on the hang-up question did not give back the window as it was"; exit 1; }
[ "$(view dialog.png)" != "$(view after_no.png)" ] || { echo "Object > New showed no dialog"; exit 1; }
[ "$(view after_dialog.png)" = "$(view after_no.png)" ] ||
    { echo "the termination request did not close the dialog first and ask"; exit 1; }
# The question box is on the screen before the answer.
[ "$(whole question.png)" != "$(whole after_dialog.png)" ] ||
    { echo "no question shown"; exit 1; }
echo "real window run passed"
