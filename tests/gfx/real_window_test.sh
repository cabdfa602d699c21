#!/bin/sh
# The screen of windows in a real SDL window on an Xvfb display of its own:
# the captured window equals the frame buffer pixel for pixel, a click with
# xdotool arrives at the right frame-buffer position, keys arrive as DOS
# codes, the pointer is drawn over the picture (never into it), SIGTERM
# becomes a quit request, and the run recorded with VELTO_RECORD replays
# headless to the same presses and keys.  A VELTO_SCALE too large for the
# screen is brought down to the largest that fits; the window can be
# resized, and at 1000x700 every window pixel shows the picture pixel a
# pointer there is reported at (the judge: scaled_check, the third
# argument), clicks and turns of the wheel included.  Exit 77 (skipped)
# only when Xvfb cannot start.
set -u
prog=$1
work=$2
check=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../xvfb_display.sh"
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1

fail() {
    echo "FAIL: $*"
    [ -f out.txt ] && { echo "--- program output"; cat out.txt; }
    [ -f err.txt ] && { echo "--- program errors"; cat err.txt; }
    [ -f rec.txt ] && { echo "--- record"; cat rec.txt; }
    [ -f replayed.txt ] && { echo "--- replayed output"; cat replayed.txt; }
    cleanup
    exit 1
}
cleanup() {
    [ -n "${app:-}" ] && kill "$app" 2>/dev/null
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
}

# Waits up to 10 s for a line matching $1 in out.txt.
wait_for() {
    i=0
    while ! grep -q "$1" out.txt 2>/dev/null; do
        i=$((i + 1))
        [ $i -gt 200 ] && return 1
        sleep 0.05
    done
    return 0
}

# Moves the pointer to a corner of the screen, outside the window.
park_pointer() {
    xdotool mousemove 1590 1190
    i=0
    while ! xdotool getmouselocation | grep -q 'x:1590 y:1190'; do
        i=$((i + 1)); [ $i -gt 40 ] && fail "cannot park the pointer"
        sleep 0.05; xdotool mousemove 1590 1190
    done
}

# Waits up to 5 s for the program to end; its exit status in $status.
wait_exit() {
    i=0
    while kill -0 $app 2>/dev/null; do
        i=$((i + 1)); [ $i -gt 100 ] && fail "no exit after SIGTERM"; sleep 0.05
    done
    wait $app
    status=$?
    app=""
}

for tool in Xvfb xdotool compare convert; do
    command -v $tool >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done

start_xvfb 1600x1200x24

VELTO_RECORD=rec.txt "$prog" fb.png >out.txt 2>err.txt &
app=$!
wait_for '^ready' || fail "the program did not start"
wid=$(xdotool search --sync --onlyvisible --name '^velto$' | head -n 1)
[ -n "$wid" ] || fail "no window"
eval "$(xdotool getwindowgeometry --shell "$wid")"
[ "$WIDTH" = 640 ] && [ "$HEIGHT" = 480 ] || fail "window is ${WIDTH}x${HEIGHT}"

# The picture: pointer parked outside the window.
park_pointer
sleep 0.3
import -window root -crop 640x480+$X+$Y +repage cap.png || fail "capture"
diff=$(compare -metric AE cap.png fb.png null: 2>&1)
[ "$diff" = 0 ] || fail "window differs from the frame buffer in $diff pixels"

# A click on the light grey face of the "Render" button.
xdotool mousemove --window "$wid" 500 60 click 1
wait_for '^press 500 60 1' || fail "click not reported at 500 60"
# A right click of no length: its button is still down when the tracking
# after the poll reads the mouse again.
xdotool mousemove --window "$wid" 520 70 click 3
wait_for '^press 520 70 2' || fail "right click not reported at 520 70 with mask 2"
xdotool mousemove --window "$wid" 123 45 sleep 0.3
import -window root -crop 640x480+$X+$Y +repage cap2.png || fail "capture"
pixel() { convert "$1" -depth 8 -format "%[hex:p{$2,$3}]" info:; }
[ "$(pixel cap2.png 123 45)" = 000000 ] || fail "no pointer outline at its hot spot"
[ "$(pixel cap2.png 125 50)" = FFFFFF ] || fail "no pointer body"
[ "$(pixel fb.png 125 50)" = 000000 ] || fail "expected black under the pointer in the frame buffer"

xdotool key --window "$wid" F1 Left a ctrl+Return shift+Tab alt+x ctrl+d Delete \
    Home End Prior Next Insert Up Down Right F10 Escape BackSpace Tab Return KP_Enter
xdotool type --window "$wid" 'Hi!'
wait_for '^key 33$' || fail "keys did not arrive"
keys=$(grep '^key' out.txt | tr '\n' ' ')
want="key 315 key 331 key 97 key 10 key 271 key 301 key 4 key 339 key 327 key 335 key 329 key 337 key 338 \
key 328 key 336 key 333 key 324 key 27 key 8 key 9 key 13 key 13 key 72 key 105 key 33 "
[ "$keys" = "$want" ] || fail "keys arrived as: $keys"

kill -TERM $app
wait_exit
[ $status = 0 ] || fail "exit status $status"
grep -q '^quit' out.txt || fail "no quit request"

# The record replays without the display to the same presses and keys.
grep -q '^press left' rec.txt || fail "record has no press"
grep -q '^key 315' rec.txt || fail "record has no F1"
env -u DISPLAY VELTO_RECORD= VELTO_REPLAY=rec.txt "$prog" fb2.png >replayed.txt 2>>err.txt || fail "replay run failed"
grep -E '^(press|key)' out.txt > live.txt
grep -E '^(press|key)' replayed.txt > again.txt
cmp -s live.txt again.txt || { diff live.txt again.txt; fail "replay differs from the live run"; }
diff=$(compare -metric AE fb.png fb2.png null: 2>&1)
[ "$diff" = 0 ] || fail "replayed screen differs in $diff pixels"

# Starts the program with VELTO_SCALE=$1, its frame buffer written to $2,
# and checks that its window is $3 x $4 pixels; sets app, wid, X and Y.
start_scaled() {
    VELTO_SCALE=$1 "$prog" "$2" >out.txt 2>err.txt &
    app=$!
    wait_for '^ready' || fail "the program did not start at scale $1"
    wid=$(xdotool search --sync --onlyvisible --name '^velto$' | head -n 1)
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    [ "$WIDTH" = "$3" ] && [ "$HEIGHT" = "$4" ] ||
        fail "window at scale $1 is ${WIDTH}x${HEIGHT}, not $3x$4"
}

# At scale 2 every frame-buffer pixel is a 2x2 block and pointer positions
# are halved.
start_scaled 2 fb3.png 1280 960
park_pointer
sleep 0.3
import -window root -crop 1280x960+$X+$Y +repage cap3.png || fail "capture"
convert fb3.png -filter point -resize 200% fb3x2.png
diff=$(compare -metric AE cap3.png fb3x2.png null: 2>&1)
[ "$diff" = 0 ] || fail "window at scale 2 differs from the frame buffer in $diff pixels"
xdotool mousemove --window "$wid" 1001 121 click 1
wait_for '^press 500 60 1' || fail "click at scale 2 not reported at 500 60"
kill -TERM $app
wait_exit
[ $status = 0 ] || fail "exit status $status at scale 2"

# Scale 3 would not fit the 1600x1200 screen: the window opens at scale 2,
# resizable (no maximum size), and resized to 1000x700 it shows the
# picture 933x700 between bars of 33 and 34 pixels.
start_scaled 3 fb4.png 1280 960
xprop -id "$wid" WM_NORMAL_HINTS | grep -q 'program specified maximum size' &&
    fail "the window has a maximum size: $(xprop -id "$wid" WM_NORMAL_HINTS)"
xdotool windowsize "$wid" 1000 700
i=0
while :; do
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    [ "$WIDTH" = 1000 ] && [ "$HEIGHT" = 700 ] && break
    i=$((i + 1)); [ $i -gt 100 ] && fail "the window was not resized: ${WIDTH}x${HEIGHT}"
    sleep 0.05
done
park_pointer
n=0
while :; do
    sleep 0.3
    import -window root -crop 1000x700+$X+$Y +repage cap4.png || fail "capture"
    diff=$("$check" compare cap4.png fb4.png)
    [ "$diff" = 0 ] && break
    n=$((n + 1)); [ $n -gt 20 ] && fail "the window at 1000x700 differs from the picture in $diff pixels"
done
# Clicks on the Render button's face, near a picture pixel's edge, and in
# a bar (the nearest edge pixel).
for at in "730 86" "731 86" "10 300"; do
    set -- $at
    want=$("$check" map 1000 700 $1 $2)
    xdotool mousemove --window "$wid" $1 $2 click 1
    wait_for "^press $want 1" || fail "click at window $1 $2 not reported at $want"
done
# The wheel, up and then down, where the pointer is.
want=$("$check" map 1000 700 500 350)
xdotool mousemove --window "$wid" 500 350 click 4
wait_for "^wheel $want 1" || fail "no turn up reported at $want: $(grep wheel out.txt)"
xdotool click 5
wait_for "^wheel $want -1" || fail "no turn down reported at $want: $(grep wheel out.txt)"
kill -TERM $app
wait_exit
[ $status = 0 ] || fail "exit status $status after the resize"
cleanup
echo "real window test passed"
exit 0
