#!/bin/sh
# mkvcfg's messages when the configuration cannot be written: each names
# the file and the system's reason, the status is 1 and nothing is left
# behind; a file that can be written is written without a word; an option
# is never taken for the file.
# Argument: the mkvcfg program.
set -u
mkvcfg=$(readlink -f "$1")
work=$(mktemp -d /tmp/mkvcfg_errors_XXXXXX)
trap '[ -n "${VELTO_KEEP:-}" ] || rm -rf "$work"' EXIT INT TERM
cd "$work" || exit 1
failed=0

# Runs mkvcfg (under the file size limit blocks, "-" for none) on out;
# compares its standard error and exit status with what is expected.
check() {
    blocks=$1 out=$2 want=$3 want_status=$4
    # Through a pipe: the size limit would stop a message written to a file.
    got=$(
        trap '' XFSZ
        [ "$blocks" = - ] || ulimit -f "$blocks"
        exec "$mkvcfg" "$out" 2>&1
    )
    status=$?
    if [ "$got" != "$want" ] || [ "$status" != "$want_status" ]; then
        echo "FAIL: mkvcfg $out (limit $blocks): status $status, said \"$got\";" \
             "wanted $want_status, \"$want\""
        failed=1
    fi
}

check - "$work/velto.cfg" "" 0
[ -s "$work/velto.cfg" ] || { echo "FAIL: no velto.cfg written"; failed=1; }
check - "$work/none/velto.cfg" \
    "mkvcfg: Failed to open $work/none/velto.cfg for output: No such file or directory" 1
# Nothing may be written: the file stays as it was, no temporary is left.
cp velto.cfg before.cfg
check 0 "$work/velto.cfg" "mkvcfg: Failed to write $work/velto.cfg: File too large" 1
cmp -s velto.cfg before.cfg || { echo "FAIL: velto.cfg changed by a failed write"; failed=1; }
# Options are no file names: --help prints the usage, others are refused.
check - --help "usage: mkvcfg OUTPUT-FILE" 0
check - -o "usage: mkvcfg OUTPUT-FILE" 2
left=$(ls | grep -v -x -e velto.cfg -e before.cfg)
[ -z "$left" ] || { echo "FAIL: left behind: $left"; failed=1; }

[ "$failed" = 0 ] && echo "mkvcfg errors: all passed"
exit $failed
