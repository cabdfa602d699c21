# Sourced by the real-window test scripts (sh).  start_xvfb GEOMETRY
# starts Xvfb on a display of its own with one screen of GEOMETRY (e.g.
# 1024x768x24), in the current directory (dpy.txt, xvfb.log), and waits up
# to 5 s for it.  It sets xvfb to its pid and exports DISPLAY, unsets
# SDL_VIDEODRIVER, VELTO_REPLAY and VELTO_RECORD and sets VELTO_SCALE=1.
# It also sets LP_NUM_THREADS=0: on Xvfb the window's renderer is Mesa's
# software GL, which otherwise starts a drawing thread a processor, and
# under a loaded machine the leak checker of a sanitized build, stopping
# every thread at exit, sometimes crashes among them.
# When Xvfb cannot start, it prints SKIP with Xvfb's log and exits 77.
start_xvfb() {
    : > dpy.txt
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset 3>dpy.txt >xvfb.log 2>&1 &
    xvfb=$!
    i=0
    while [ ! -s dpy.txt ]; do
        i=$((i + 1))
        if [ $i -gt 100 ] || ! kill -0 $xvfb 2>/dev/null; then
            echo "SKIP: Xvfb cannot start"; cat xvfb.log; xvfb=""; exit 77
        fi
        sleep 0.05
    done
    DISPLAY=:$(head -n 1 dpy.txt)
    export DISPLAY
    unset SDL_VIDEODRIVER VELTO_REPLAY VELTO_RECORD
    export VELTO_SCALE=1
    export LP_NUM_THREADS=0
}
