#!/bin/sh
# A hand-over (VELTO_HANDOVER=1) whose program cannot be started: velto runs
# headless from a replay file (Render > Preview 1 > Ok on the example) in a
# directory where there is no render driver.  The swap file is written, the editor leaves
# graphics mode, prints "exec error: ..." and ends with exit code 1.
# Arguments: the velto program, the example directory, the built velto.cfg.
set -u
velto=$(readlink -f "$1")
example=$(readlink -f "$2")
cfg=$(readlink -f "$3")
work=$(mktemp -d /tmp/velto_exec_XXXXXX)
trap '[ -n "${VELTO_KEEP:-}" ] || rm -rf "$work"' EXIT INT TERM
fail() { echo "FAIL: $*"; cat "$work/err.txt"; exit 1; }

mkdir "$work/bin" "$work/run"
cp "$velto" "$work/bin/velto"          # alone: no zefd beside it
cp "$example"/* "$cfg" "$work/run/"
cd "$work/run" || exit 1
cat >replay.txt <<'END'
wait 100
move 460 294
click 460 294
wait 100
move 460 318
wait 50
click 460 318
wait 100
click 138 243
wait 100
END
PATH=/usr/bin:/bin VELTO_HANDOVER=1 VELTO_REPLAY=replay.txt "$work/bin/velto" demo.zef </dev/null >out.txt 2>err.txt
status=$?
[ $status -eq 1 ] || fail "velto ended with $status, not 1"
grep -q '^exec error: ' err.txt || fail "no exec error message"
[ -f '$velto.swp' ] && [ -f '$RENDER.ZEF' ] || fail "the state was not saved before the hand-over"
echo "exec failure passed"
