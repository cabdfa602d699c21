# Sourced by the scripts that drive velto in a real window (sh, set -eu).
# start_velto_window starts Xvfb on a display of its own (display.txt,
# xvfb.log in the current directory), then "$velto" scene on it (out.txt,
# err.txt), and waits for velto's window and half a second more.  It sets
# xvfb_pid, velto_pid and wid and exports DISPLAY and VELTO_SCALE=1 with
# VELTO_REPLAY, VELTO_RECORD and SDL_VIDEODRIVER unset.  When Xvfb does
# not come up within 5 s, or the window is not shown within 15 s (a build
# with sanitizers on a small machine starts slowly), or the window shown
# first is not the one velto keeps, it says so and exits 1.
# stop_xvfb ends that Xvfb and waits until it is gone.
start_velto_window() {
    # Our own display: Xvfb picks a free number and writes it to the pipe.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>display.txt 2>xvfb.log &
    xvfb_pid=$!
    i=0
    while [ ! -s display.txt ] && [ $i -lt 100 ]; do sleep 0.05; i=$((i + 1)); done
    [ -s display.txt ] || { echo "Xvfb did not start"; exit 1; }
    DISPLAY=:$(head -n1 display.txt)
    export DISPLAY
    unset VELTO_REPLAY VELTO_RECORD SDL_VIDEODRIVER
    VELTO_SCALE=1
    export VELTO_SCALE

    "$velto" scene >out.txt 2>err.txt &
    velto_pid=$!
    wid=""
    i=0
    while [ -z "$wid" ] && [ $i -lt 300 ]; do
        wid=$(xdotool search --onlyvisible --pid $velto_pid 2>/dev/null | head -n1 || true)
        [ -n "$wid" ] || sleep 0.05
        i=$((i + 1))
    done
    [ -n "$wid" ] || { echo "no velto window"; cat err.txt; exit 1; }
    sleep 0.5
    # The window once shown is the one velto keeps: a window replaced after
    # it was shown would flash up under a window manager, and events sent
    # to it would be lost.
    now=$(xdotool search --onlyvisible --pid $velto_pid 2>/dev/null | tr '\n' ' ' || true)
    [ "$now" = "$wid " ] || { echo "velto's shown window $wid was replaced: now $now"; exit 1; }
}

# A server still on its way out keeps its display's socket for a moment: a
# server started then may get the same number while the clients that
# connect reach the old one.  Hence the wait for it to be gone.
stop_xvfb() {
    [ -n "${xvfb_pid:-}" ] || return 0
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
}
