# Sourced by the scripts that drive velto in a real window (sh, set -eu).
# start_velto_window starts Xvfb on a display of its own (display.txt,
# xvfb.log in the current directory), then "$velto" scene on it (out.txt,
# err.txt), and waits for velto's window and half a second more.  It sets
# xvfb_pid, velto_pid and wid and exports DISPLAY and VELTO_SCALE=1 with
# VELTO_REPLAY, VELTO_RECORD and SDL_VIDEODRIVER unset.  When Xvfb or the
# window does not come up within 5 s it says so and exits 1.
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
    while [ -z "$wid" ] && [ $i -lt 100 ]; do
        wid=$(xdotool search --pid $velto_pid 2>/dev/null | head -n1 || true)
        [ -n "$wid" ] || sleep 0.05
        i=$((i + 1))
    done
    [ -n "$wid" ] || { echo "no velto window"; cat err.txt; exit 1; }
    sleep 0.5
}
