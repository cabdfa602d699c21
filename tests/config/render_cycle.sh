#!/bin/sh
# The whole render cycle with the real programs under an Xvfb display of
# its own: velto opens a scratch copy of the example with its shipped
# velto.cfg, goes to frame 12 and chooses Render > Preview 1 > Ok.  The
# window closes, zefd runs zef3 and POV-Ray on frame 12 only, and velto
# comes back ("/s") showing frame 12, the same view and the project's own
# name.  Then View current frame runs the configured image viewer through
# vtswap on the frame (the test closes it) and velto comes back again; and,
# when the help viewer is built, Help runs it in a terminal window through
# vtswap.  Exit 77 (skipped) when a needed program is missing.
# Arguments: the bin directory of the build, the example directory, the
# built velto.cfg.
set -u
bin=$(readlink -f "$1")
example=$(readlink -f "$2")
cfg=$(readlink -f "$3")

for tool in Xvfb xdotool import compare identify povray; do
    command -v $tool >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done
[ -f "$cfg" ] || { echo "FAIL: no built velto.cfg at $cfg"; exit 1; }

work=$(mktemp -d /tmp/velto_cycle_XXXXXX)
xvfb=""
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    [ -n "${VELTO_KEEP:-}" ] || rm -rf "$work"
}
trap cleanup EXIT INT TERM
fail() {
    echo "FAIL: $*"
    echo "--- output"; cat "$work/out.txt" 2>/dev/null | grep -v '^ ' | tail -40
    echo "--- errors"; grep -v -e '^ ' -e '^-' "$work/err.txt" 2>/dev/null | tail -20
    exit 1
}
cp "$example"/* "$work/"
cp "$cfg" "$work/velto.cfg"
cd "$work" || exit 1

: > display.txt
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>display.txt 2>xvfb.log &
xvfb=$!
i=0
while [ ! -s display.txt ]; do
    i=$((i + 1))
    if [ $i -gt 100 ] || ! kill -0 $xvfb 2>/dev/null; then
        echo "SKIP: Xvfb cannot start"; xvfb=""; exit 77
    fi
    sleep 0.05
done
DISPLAY=:$(head -n1 display.txt)
export DISPLAY
unset VELTO_REPLAY VELTO_RECORD SDL_VIDEODRIVER
VELTO_SCALE=1
export VELTO_SCALE

# The command line of the process that started as velto (it keeps its id
# across the hand-overs, which replace the program).
cmdline() { tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null; }
# Waits up to $2 tenths of a second until the process runs the command
# line $1 and shows a window; sets wid.
wait_for() {
    i=0
    while :; do
        wid=""
        if [ "$(cmdline)" = "$1" ]; then
            wid=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1)
            [ -n "$wid" ] && break
        fi
        i=$((i + 1))
        [ $i -gt "$2" ] && return 1
        sleep 0.1
    done
    sleep 0.7
    return 0
}
# Waits until the process runs another program than velto.
wait_handover() {
    i=0
    while [ "$(cmdline)" = "$1" ]; do
        i=$((i + 1))
        [ $i -gt 100 ] && return 1
        sleep 0.1
    done
    return 0
}
# Waits up to 10 s for a child of the process whose command line holds
# the text $1 (a child just forked may not have started its program yet);
# sets child.
wait_child() {
    i=0
    while :; do
        for child in $(pgrep -P "$pid"); do
            tr '\0' ' ' <"/proc/$child/cmdline" 2>/dev/null | grep -q -- "$1" && return 0
        done
        i=$((i + 1))
        [ $i -gt 100 ] && return 1
        sleep 0.1
    done
}
click() {
    xdotool mousemove --window "$wid" "$1" "$2"
    sleep 0.2
    xdotool mousedown 1
    sleep 0.08
    xdotool mouseup 1
    sleep 0.2
}
# A capture of the window with the pointer parked outside it.
capture() {
    xdotool mousemove 1010 760
    sleep 0.3
    import -window "$wid" "$1" || fail "capture $1"
}
# Pixels that differ between two captures above the message line.
differ() {
    compare -metric AE -crop 640x462+0+0 "$1" "$2" null: 2>&1
}
# The message line of $2 shows what the one of $1 shows, maybe behind the
# one-character mark of unsaved changes (the project in memory is the
# render copy, which differs from the project file by its render range).
same_name_line() {
    a=$(compare -metric AE -crop 500x12+4+464 "$1" "$2" null: 2>&1)
    [ "$a" = 0 ] && return 0
    convert "$1" -crop 490x12+6+464 +repage line1.png
    convert "$2" -crop 490x12+14+464 +repage line2.png
    [ "$(compare -metric AE line1.png line2.png null: 2>&1)" = 0 ]
}

"$bin/velto" demo.zef </dev/null >out.txt 2>err.txt &
pid=$!
wait_for "$bin/velto demo.zef " 100 || fail "no velto window"

# The front view without the grid, so that the view restored after the
# render is not the one a fresh editor shows; then frame 12: eleven times
# "Next" (Key window).
click 30 26
click 30 121
n=0
while [ $n -lt 11 ]; do click 107 427; n=$((n + 1)); done
capture before.png

# Render (Render window) > Preview 1 (third item) > Ok.
click 460 294
click 460 318
click 138 243
wait_handover "$bin/velto demo.zef " || fail "the editor did not hand over to the render driver"
wait_for "velto.exe /s " 600 || fail "velto did not come back after the render"

[ -f frame0012.png ] || fail "POV-Ray wrote no frame0012.png"
[ "$(identify -format '%w %h' frame0012.png)" = "160 120" ] || fail "frame0012.png is not 160x120"
[ "$(ls frame*.png | wc -l)" -eq 1 ] || fail "frames other than 12 were rendered: $(ls frame*.png)"
grep -q 'zef3 \$render.zef 12' out.txt || fail "zefd did not run zef3 on frame 12"
grep -q '^start  *12$' '$RENDER.ZEF' && grep -q '^stop  *12$' '$RENDER.ZEF' ||
    fail "the render copy does not carry the range 12 to 12"
grep -q '^command povray +I%N%.pov +Oframe%F%.png +FN +W160 +H120 -D $' '$RENDER.ZEF' ||
    fail "the render copy's command is not the expanded raytracer command"

# The same frame and view; a press on the Project window's title puts the
# project's own name back on the message line.
click 527 8
capture after_render.png
[ "$(differ before.png after_render.png)" = 0 ] ||
    fail "the restarted editor differs from the one before the render: $(differ before.png after_render.png)"
same_name_line before.png after_render.png || fail "the message line does not show the project's own name"

# View current frame: the configured viewer on frame0012.png, closed here.
click 460 294
click 460 294
wait_handover "velto.exe /s " || fail "the editor did not hand over to the swap runner"
wait_child 'frame0012.png' || fail "no image viewer started on frame0012.png"
viewer=$child
vw=""
i=0
while [ -z "$vw" ]; do
    vw=$(xdotool search --onlyvisible --name 'frame0012' 2>/dev/null | head -n1)
    i=$((i + 1))
    [ $i -gt 100 ] && fail "no viewer window showing frame0012.png"
    sleep 0.1
done
kill "$viewer"
wait_for "velto.exe /s " 300 || fail "velto did not come back after the viewer"
grep -q '^Executing ' out.txt || fail "vtswap did not run the viewer"
click 527 8
capture after_view.png
[ "$(differ before.png after_view.png)" = 0 ] || fail "the editor came back changed after the viewer"
same_name_line before.png after_view.png || fail "the message line lost the project's name after the viewer"

# Help (File menu, fifth item): the help viewer in a terminal window.
if [ -x "$bin/vthelp" ] && command -v xterm >/dev/null 2>&1; then
    click 455 26
    click 455 74
    wait_handover "velto.exe /s " || fail "Help did not hand over to the swap runner"
    wait_child "-e $bin/vthelp" || fail "no terminal window started with the help viewer"
    term=$child
    # The viewer runs in the terminal (80x25 at least, or it would end at
    # once) until the terminal is closed here.
    i=0
    help=""
    while [ -z "$help" ]; do
        help=$(pgrep -P "$term" | head -n1)
        [ "$(cmdline)" = "velto.exe /s " ] && fail "the help viewer ended by itself"
        i=$((i + 1))
        [ $i -gt 100 ] && fail "the help viewer did not start in the terminal"
        sleep 0.1
    done
    sleep 1
    kill -0 "$help" 2>/dev/null || fail "the help viewer did not stay in its terminal"
    kill "$term"
    wait_for "velto.exe /s " 300 || fail "velto did not come back after Help"
else
    echo "note: the help viewer is not built; Help was not run"
fi

# Quit: q, then Ctrl+Enter on "Exit program?".
xdotool key --window "$wid" q
sleep 0.5
xdotool key --window "$wid" ctrl+Return 2>/dev/null
i=0
while kill -0 "$pid" 2>/dev/null && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
kill -0 "$pid" 2>/dev/null && fail "velto did not quit"
wait "$pid"
status=$?
pid=""
[ $status -eq 0 ] || fail "velto exited with $status"
echo "render cycle passed"
