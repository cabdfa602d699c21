#!/bin/sh
# The whole render cycle of the hand-over (VELTO_HANDOVER=1) with the real
# programs under an Xvfb display of its own: velto opens a scratch copy of the example with its shipped
# velto.cfg, goes to frame 12 and chooses Render > Preview 1 > Ok.  The
# window closes, zefd runs zef3 and POV-Ray on frame 12 only, and velto
# comes back ("/s") showing frame 12, the same view and the project's own
# name.  Then View current frame runs the configured image viewer through
# vtswap on the frame (the test closes it) and velto comes back again; Edit
# source runs the configured text editor on the scene template (with
# VISUAL and EDITOR unset, a stand-in sensible-editor that notes what it
# was given); and, when the
# help viewer is built, Help runs it in a terminal window through vtswap.  Exit 77 (skipped) when a needed program is missing.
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
trap cleanup EXIT
trap "exit 1" INT TERM
fail() {
    echo "FAIL: $*"
    # The editor's own start-up errors follow "Press any key to continue."
    # on its line, so the output is shown as it is.
    echo "--- output"; tail -n 40 "$work/out.txt" 2>/dev/null
    echo "--- errors"; grep -v -e '^ ' -e '^-' "$work/err.txt" 2>/dev/null | tail -20
    exit 1
}
cp "$example"/* "$work/"
cp "$cfg" "$work/velto.cfg"
cd "$work" || exit 1

: > display.txt
# -noreset: without it the server resets whenever its last client leaves,
# and a client connecting meanwhile is turned away.  Here that happens at
# every hand-over (the editor's window is gone and only the short-lived
# xdotool queries are left), so the restarted editor, the image viewer or
# the terminal could not open the display now and then.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>display.txt 2>xvfb.log &
xvfb=$!
i=0
while [ ! -s display.txt ]; do
    i=$((i + 1))
    if [ $i -gt 400 ] || ! kill -0 $xvfb 2>/dev/null; then
        echo "SKIP: Xvfb cannot start"; xvfb=""; exit 77
    fi
    sleep 0.05
done
DISPLAY=:$(head -n1 display.txt)
export DISPLAY
unset VELTO_REPLAY VELTO_RECORD SDL_VIDEODRIVER
VELTO_SCALE=1
# The cycle of the hand-over: the editor leaves for each program.
VELTO_HANDOVER=1
export VELTO_SCALE VELTO_HANDOVER

# The command line of the process that started as velto (it keeps its id
# across the hand-overs, which replace the program); empty once it ended.
cmdline() { { tr '\0' ' ' <"/proc/$pid/cmdline"; } 2>/dev/null; }
# True while the process runs (an ended child not yet waited for counts as
# ended).
alive() {
    state=$({ sed 's/.*) //' "/proc/$pid/stat"; } 2>/dev/null | cut -d' ' -f1)
    [ -n "$state" ] && [ "$state" != Z ]
}
# Fails ($1 says why) when the process has ended, with how it ended: the
# exit status or the signal, and the last lines of the standard error that
# it shares with the programs it ran as.
check_alive() {
    alive && return 0
    wait "$pid"
    status=$?
    pid=""
    if [ $status -gt 128 ]; then
        how="was killed by signal $((status - 128)) (SIG$(kill -l $((status - 128)) 2>/dev/null))"
    else
        how="exited with status $status"
    fi
    echo "velto (the process the test follows) ended: it $how"
    echo "--- standard error of it and its programs, last lines as they are"
    tail -n 15 "$work/err.txt" 2>/dev/null
    fail "$1 (velto $how)"
}
# A capture of the window into $1 (import waits for ever on a window that
# is gone, hence the time limit).
grab() { timeout 10 import -window "$wid" "$1" 2>/dev/null; }
# The window's pixels are the same in two captures 0.25 s apart, the
# second kept in $1: the editor has done what it was asked.  Waits up to
# 30 s.
settle() {
    xdotool mousemove 1010 760
    grab settle0.png
    still=0
    while :; do
        check_alive "waiting for the window to settle"
        sleep 0.25
        grab "$1" &&
            [ "$(compare -metric AE settle0.png "$1" null: 2>&1)" = 0 ] && return 0
        cp "$1" settle0.png 2>/dev/null
        still=$((still + 1))
        [ $still -gt 120 ] && return 1
    done
}
# Waits up to $2 tenths of a second until the process runs the command
# line $1 and shows a window, then until the window's content stands
# still; sets wid.  Fails at once when the process ends ($3 says why).
wait_for() {
    i=0
    while :; do
        check_alive "$3"
        wid=""
        if [ "$(cmdline)" = "$1" ]; then
            wid=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1)
            [ -n "$wid" ] && break
        fi
        i=$((i + 1))
        [ $i -gt "$2" ] && fail "$3"
        sleep 0.1
    done
    settle settled.png || fail "$3: the window does not settle"
}
# Waits up to 30 s until the process runs another program than velto.
wait_handover() {
    i=0
    while [ "$(cmdline)" = "$1" ]; do
        i=$((i + 1))
        [ $i -gt 300 ] && fail "$2"
        sleep 0.1
    done
    check_alive "$2"
}
# Waits up to 30 s for a child of the process that runs a program of its
# own (not a copy of the swap runner just forked) whose command line holds
# the text $1; sets child.
wait_child() {
    i=0
    while :; do
        check_alive "$2"
        for child in $(pgrep -P "$pid"); do
            line=$({ tr '\0' ' ' <"/proc/$child/cmdline"; } 2>/dev/null)
            case "$line" in
            vtswap.exe\ *) ;;
            *"$1"*) return 0 ;;
            esac
        done
        i=$((i + 1))
        [ $i -gt 300 ] && fail "$2"
        sleep 0.1
    done
}
click() {
    check_alive "clicking at $1 $2"
    xdotool mousemove --window "$wid" "$1" "$2"
    sleep 0.2
    xdotool mousedown 1
    sleep 0.08
    xdotool mouseup 1
    sleep 0.2
}
# A capture of the window with the pointer parked outside it, once the
# editor has drawn what the clicks before asked for.
capture() {
    settle "$1" || fail "capture $1: the window does not settle"
}
# Captures into $2 until it shows what $1 shows: the same picture above
# the message line (sets picture_ok) and the same name on the message line
# (sets name_ok).  Tries for about 10 s, since a slow editor may settle
# before it has taken the last click; false when it never does.
capture_same() {
    tries=0
    while :; do
        capture "$2"
        picture_ok=no
        name_ok=no
        [ "$(differ "$1" "$2")" = 0 ] && picture_ok=yes
        same_name_line "$1" "$2" && name_ok=yes
        [ $picture_ok = yes ] && [ $name_ok = yes ] && return 0
        tries=$((tries + 1))
        [ $tries -gt 20 ] && return 1
        sleep 0.5
    done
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

# The shipped configuration's text editor is the one the user chose; with
# VISUAL and EDITOR unset that is sensible-editor, here a stand-in (first
# on PATH) that writes down its arguments and ends.
mkdir tools
printf '#!/bin/sh\necho "$*" > "%s/edited.txt"\n' "$work" > tools/sensible-editor
chmod +x tools/sensible-editor
PATH=$work/tools:$PATH
export PATH
unset VISUAL EDITOR

"$bin/velto" demo.zef </dev/null >out.txt 2>err.txt &
pid=$!
wait_for "$bin/velto demo.zef " 300 "no velto window"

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
wait_handover "$bin/velto demo.zef " "the editor did not hand over to the render driver"
wait_for "velto.exe /s " 900 "velto did not come back after the render"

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
capture_same before.png after_render.png
[ $picture_ok = yes ] ||
    fail "the restarted editor differs from the one before the render: $(differ before.png after_render.png)"
[ $name_ok = yes ] || fail "the message line does not show the project's own name"

# View current frame: the configured viewer on frame0012.png, closed here.
click 460 294
click 460 294
wait_handover "velto.exe /s " "the editor did not hand over to the swap runner"
wait_child 'frame0012.png' "no image viewer started on frame0012.png"
viewer=$child
vw=""
i=0
while [ -z "$vw" ]; do
    vw=$(xdotool search --onlyvisible --name 'frame0012' 2>/dev/null | head -n1)
    i=$((i + 1))
    check_alive "no viewer window showing frame0012.png"
    [ $i -gt 300 ] && fail "no viewer window showing frame0012.png"
    sleep 0.1
done
kill "$viewer"
wait_for "velto.exe /s " 600 "velto did not come back after the viewer"
grep -q '^Executing ' out.txt || fail "vtswap did not run the viewer"
click 527 8
capture_same before.png after_view.png
[ $picture_ok = yes ] || fail "the editor came back changed after the viewer"
[ $name_ok = yes ] || fail "the message line lost the project's name after the viewer"

# Edit source (Render window, second item): the text editor on demo.pov.
# The stand-in ends at once, so the test waits for what it wrote and then
# for the editor to be back.
click 460 294
click 460 306
i=0
while [ ! -s edited.txt ]; do
    check_alive "the text editor was not run"
    i=$((i + 1))
    [ $i -gt 300 ] && fail "the text editor was not run"
    sleep 0.1
done
[ "$(cat edited.txt)" = "demo.pov" ] || fail "the text editor was given \"$(cat edited.txt)\", not demo.pov"
wait_for "velto.exe /s " 600 "velto did not come back after Edit source"
click 527 8
capture_same before.png after_edit.png
[ $picture_ok = yes ] || fail "the editor came back changed after Edit source"

# Help (File menu, fifth item): the help viewer in a terminal window.
if [ -x "$bin/vthelp" ] && command -v xterm >/dev/null 2>&1; then
    click 455 26
    click 455 74
    wait_handover "velto.exe /s " "Help did not hand over to the swap runner"
    wait_child "-e $bin/vthelp" "no terminal window started with the help viewer"
    term=$child
    # The viewer runs in the terminal (80x25 at least, or it would end at
    # once) until the terminal is closed here.  A child of the terminal
    # counts once it runs the viewer's own program.
    i=0
    help=""
    while [ -z "$help" ]; do
        for c in $(pgrep -P "$term"); do
            [ "$(readlink -f "/proc/$c/exe" 2>/dev/null)" = "$bin/vthelp" ] && help=$c
        done
        check_alive "the help viewer did not start in the terminal"
        [ "$(cmdline)" = "velto.exe /s " ] && fail "the help viewer ended by itself"
        i=$((i + 1))
        [ $i -gt 300 ] && fail "the help viewer did not start in the terminal"
        [ -z "$help" ] && sleep 0.1
    done
    sleep 1
    kill -0 "$help" 2>/dev/null || fail "the help viewer did not stay in its terminal"
    kill "$term"
    wait_for "velto.exe /s " 600 "velto did not come back after Help"
else
    echo "note: the help viewer is not built; Help was not run"
fi

# Quit: q, then Ctrl+Enter on "Exit program?".
xdotool key --window "$wid" q
settle quit.png || fail "the quit question does not settle"
xdotool key --window "$wid" ctrl+Return 2>/dev/null
i=0
while alive && [ $i -lt 300 ]; do sleep 0.1; i=$((i + 1)); done
alive && fail "velto did not quit"
wait "$pid"
status=$?
pid=""
[ $status -eq 0 ] || fail "velto exited with $status"
echo "render cycle passed"
