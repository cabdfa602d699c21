#!/bin/sh
# vthelp's fatal paths, run as a program: the three document messages, no
# line store, no terminal, and where the document is looked for.
#   vthelp_cli.sh VTHELP
set -eu
vthelp=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
fail() { echo "FAIL: $*"; exit 1; }

# check NAME EXPECTED-STATUS EXPECTED-STDOUT EXPECTED-STDERR-PART COMMAND...
check() {
  name=$1 status=$2 out=$3 err=$4
  shift 4
  set +e
  "$@" </dev/null >"$work/out" 2>"$work/err"
  got=$?
  set -e
  [ "$got" = "$status" ] || fail "$name: status $got, expected $status"
  [ "$(cat "$work/out")" = "$out" ] || fail "$name: output \"$(cat "$work/out")\", expected \"$out\""
  if [ -n "$err" ]; then
    grep -qF -- "$err" "$work/err" || fail "$name: no \"$err\" in \"$(cat "$work/err")\""
  else
    [ ! -s "$work/err" ] || fail "$name: unexpected error output \"$(cat "$work/err")\""
  fi
}

# A copy of the program without an installed document beside it.
mkdir -p "$work/alone/bin" "$work/empty"
cp "$vthelp" "$work/alone/bin/vthelp"
cd "$work/empty"
check "missing document" 1 "File veltodoc.txt not found" "" "$work/alone/bin/vthelp"

mkdir -p "$work/doc" && cd "$work/doc"
awk 'BEGIN { for (i = 0; i < 6001; i++) print "line " i }' > veltodoc.txt
check "6001 lines" 1 "Too many lines in help file" "" "$work/alone/bin/vthelp"
printf 'one\ntwo\n%090d\n' 0 > veltodoc.txt
check "line of 90" 1 "Line too long at 2" "" "$work/alone/bin/vthelp"

# A directory in the document's place is no document: the message names
# it, where before it showed as an empty manual.
mkdir -p "$work/dirdoc/veltodoc.txt" && cd "$work/dirdoc"
check "directory as document" 1 "Cannot read veltodoc.txt" "" "$work/alone/bin/vthelp"
cd "$work/doc"

# A good document in another case of letters is found; without a terminal
# the viewer stops before touching the screen.
rm veltodoc.txt
printf 'Hello &:HELP&\n' > VELTODOC.TXT
check "no terminal" 1 "" "vthelp: standard input and output must be a terminal" \
  "$work/alone/bin/vthelp"

# No extended-memory driver, or not enough extended memory.
check "no driver" 1 "No extended memory driver for the help text" "" \
  env VELTO_NO_XMS=1 "$work/alone/bin/vthelp"
check "no memory" 1 "Not enough extended memory for the help text" "" \
  env VELTO_XMS_KB=539 "$work/alone/bin/vthelp"
check "just enough memory" 1 "" "must be a terminal" \
  env VELTO_XMS_KB=540 "$work/alone/bin/vthelp"

# The document installed beside the program (../share/velto) is used when
# the current directory has none.
cd "$work/empty"
check "installed document" 1 "" "must be a terminal" "$vthelp"
# ... or only a directory of that name.
cd "$work/dirdoc"
check "installed document past a directory" 1 "" "must be a terminal" "$vthelp"

echo "vthelp program checks passed"
