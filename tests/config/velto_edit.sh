#!/bin/sh
# velto-edit, the text editor of the shipped configuration: which editor it
# runs for each setting of VISUAL and EDITOR and each set of installed
# editors (stand-ins that note their name and arguments), and the terminal
# window it opens when it has no terminal but a display.
# Argument: the velto-edit script.
set -u
script=$(readlink -f "$1")
work=$(mktemp -d /tmp/velto_edit_XXXXXX)
trap '[ -n "${VELTO_KEEP:-}" ] || rm -rf "$work"' EXIT INT TERM
cd "$work" || exit 1
failed=0

# Stand-ins: each notes "name arguments" in ran.txt.
mkdir all
for p in vis ed sensible-editor editor vi; do
    printf '#!/bin/sh\necho "%s $*" >> "%s/ran.txt"\n' "$p" "$work" > all/$p
    chmod +x all/$p
done
# A terminal window that notes how it was started and runs its command
# (here without a terminal, as a window whose terminal the test cannot
# give).
printf '#!/bin/sh\necho "xterm $*" >> "%s/ran.txt"\nshift\nexec "$@"\n' "$work" > all/xterm
chmod +x all/xterm

# Runs velto-edit on demo.pov with only the named stand-ins on PATH and
# the given VISUAL, EDITOR and DISPLAY ("-" for unset); compares ran.txt
# (newlines as "|") and the exit status with what is expected.
check() {
    programs=$1 visual=$2 editor=$3 display=$4 want=$5 want_status=$6
    rm -rf bin ran.txt && mkdir bin
    for p in $programs; do cp all/$p bin/; done
    set -- env -i PATH="$work/bin"
    [ "$visual" = - ] || set -- "$@" VISUAL="$visual"
    [ "$editor" = - ] || set -- "$@" EDITOR="$editor"
    [ "$display" = - ] || set -- "$@" DISPLAY="$display"
    "$@" /bin/sh "$script" demo.pov </dev/null >out.txt 2>err.txt
    status=$?
    got=$( { tr '\n' '|' < ran.txt; } 2>/dev/null)
    if [ "$got" != "$want" ] || [ $status -ne "$want_status" ]; then
        echo "FAIL: programs '$programs' VISUAL $visual EDITOR $editor DISPLAY $display:" \
             "ran '$got' status $status, expected '$want' status $want_status"
        cat err.txt
        failed=1
    fi
}

every="vis ed sensible-editor editor vi"
#     installed                 VISUAL  EDITOR   DISPLAY  ran                                 status
check "$every"                  vis     ed       -        "vis demo.pov|"                     0
check "$every"                  -       "ed -x"  -        "ed -x demo.pov|"                   0
check "$every"                  ""      ed       -        "ed demo.pov|"                      0
check "$every"                  nosuch  ed       -        "ed demo.pov|"                      0
check "vi"                      nosuch  "no -x"  -        "vi demo.pov|"                      0
check "$every"                  -       -        -        "sensible-editor demo.pov|"         0
check "editor vi"               -       -        -        "editor demo.pov|"                  0
check "vi"                      -       -        -        "vi demo.pov|"                      0
check ""                        -       -        -        ""                                  127
check "$every xterm"            -       -        :9       "xterm -e $script demo.pov|sensible-editor demo.pov|" 0
check "vi xterm"                -       -        -        "vi demo.pov|"                      0

[ $failed -eq 0 ] && echo "velto-edit passed"
exit $failed
