#!/bin/sh
# vthelp in a real terminal: tmux panes of their own (own socket, own
# directory) running the viewer on the shipped documentation.  Keys go in
# with send-keys, screens come back with capture-pane.
#   vthelp_tmux.sh VTHELP DOCUMENT
set -eu
vthelp=$1
doc=$2
work=$(mktemp -d)
sock=$work/tmux.sock
session=main
cleanup() {
  tmux -S "$sock" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT INT TERM
export LANG=C.UTF-8 LC_ALL=C.UTF-8
unset TMUX
cp "$doc" "$work/veltodoc.txt"
cd "$work"

# The pane runs the viewer between two snapshots of the terminal modes and
# then reports its exit status.
cat > run.sh <<EOF2
#!/bin/sh
cd "$work"
ulimit -c 0
stty -g > "\$1.before"
"$vthelp"
echo "EXIT=\$?"
stty -g > "\$1.after"
sleep 600
EOF2

# Variants: run_NAME.sh runs the viewer with PREFIX before its command.
variant() {   # variant NAME PREFIX
  sed "s|^\"$vthelp\"\$|$2 &|" run.sh > "run_$1.sh"
  grep -qF -- "$2" "run_$1.sh" || { echo "FAIL: run_$1.sh not made"; exit 1; }
}
variant c "LANG=C LC_ALL=C TERM=screen"   # no UTF-8, 8 colours
variant vt100 "TERM=vt100"                # no colours, no alternate screen
variant linux "TERM=linux"                # 8 colours, no alternate screen
variant dumb "TERM=dumb"                  # no cursor addressing
variant setsid "setsid"                   # no controlling terminal: no hangup signal
variant stale "LINES=24 COLUMNS=80"       # a size left in the environment

tm() { tmux -S "$sock" "$@"; }
screen() { tm capture-pane -p -t "$session"; }
fail() {
  echo "FAIL: $*"
  echo "--- screen of $session ---"
  screen || true
  exit 1
}
# Waits (at most 5 s) until the pane shows `text`.
wait_for() {
  i=0
  while [ $i -lt 100 ]; do
    if screen | grep -qF -- "$1"; then return 0; fi
    sleep 0.05
    i=$((i + 1))
  done
  fail "\"$1\" did not appear"
}
keys() {
  tm send-keys -t "$session" "$@"
  sleep 0.1
}
expect() { screen | grep -qF -- "$1" || fail "expected \"$1\""; }
expect_not() { ! screen | grep -qF -- "$1" || fail "did not expect \"$1\""; }
row() { screen | sed -n "$1p"; }
start() {   # start NAME COLUMNS ROWS [SCRIPT]
  session=$1
  if [ -S "$sock" ]; then
    tm new-session -d -s "$1" -x "$2" -y "$3" "sh $work/${4:-run.sh} $1"
  else
    tm -f /dev/null new-session -d -s "$1" -x "$2" -y "$3" "sh $work/${4:-run.sh} $1"
  fi
}
double_line=$(printf '%80s' '' | sed 's/ /═/g')

# --- the main walk at 80x25 ---
start main 80 25
wait_for "ENTER to jump to topic, TAB for next, ? for Help, c for Contents"
[ "$(row 23)" = "$double_line" ] || fail "row 23 is not 80 double lines"
expect "VELTO ANIMATOR 1.4  -  USER'S MANUAL"

keys Enter                         # the first link: the table of contents
[ "$(row 3)" = " TABLE OF CONTENTS" ] || fail "contents not shown as the third line"
expect "TAB for next topic, ? for Help, c for Contents"
keys Tab Tab                       # to "What velto is"
expect "ENTER to jump to topic"
keys Enter
[ "$(row 3)" = " WHAT VELTO IS" ] || fail "topic not shown after ENTER"
keys b
expect "TABLE OF CONTENTS"
expect_not "WHAT VELTO IS"
keys f
expect "WHAT VELTO IS"
keys ?
expect "HOW TO USE THE HELP VIEWER"
keys c
expect "TABLE OF CONTENTS"

keys /                             # search, typed on the message line
tm send-keys -t "$session" -l "dotted RECTANGLE"
keys Enter
expect "In the camera view a dotted rectangle, the safe frame, shows what the"
[ "$(row 24)" = " TAB for next topic, ? for Help, c for Contents" ] ||
  fail "the search field stayed on the message line: $(row 24)"
keys / Escape                      # Esc: nothing searched
expect "dotted rectangle"
before=$(screen)
keys PPage
[ "$(screen)" != "$before" ] || fail "PgUp changed nothing"
keys NPage
expect "dotted rectangle"
keys NPage
expect_not "dotted rectangle"
[ "$(row 23)" = "$double_line" ] || fail "double line lost after paging"
keys M-x                           # an Alt key is not Esc: the viewer stays
sleep 0.1
[ "$(row 23)" = "$double_line" ] || fail "Alt+x ended the viewer"
keys BTab
expect "ENTER to jump to topic"
keys End
expect "--- end of the manual ---"
keys Home
expect "VELTO ANIMATOR 1.4"

keys q
wait_for "EXIT=0"
[ "$(screen | grep -c .)" = 1 ] || fail "the terminal was not left clean"
cmp -s main.before main.after || fail "terminal modes differ after q"

# --- SIGTERM, SIGINT and SIGQUIT (Ctrl+\): the terminal is restored, the
# signal ends it ---
for sig in TERM INT QUIT; do
  start "sig$sig" 80 25
  wait_for "ENTER to jump to topic"
  pane=$(tm display-message -p -t "$session" '#{pane_pid}')
  pid=$(ps -o pid= --ppid "$pane" | tr -d ' ')
  [ -n "$pid" ] || fail "no viewer process"
  kill -s "$sig" "$pid"
  case $sig in
  TERM) wait_for "EXIT=143" ;;
  INT) wait_for "EXIT=130" ;;
  QUIT) wait_for "EXIT=131" ;;
  esac
  expect_not "═"                   # the shell may add "Terminated"; nothing else
  expect_not "ENTER to jump"
  cmp -s "sig$sig.before" "sig$sig.after" || fail "terminal modes differ after SIG$sig"
done

# --- too small: a clear message and status 1 ---
start small 60 20
wait_for "EXIT=1"
expect "vthelp: the terminal has 60x20 characters; at least 80x25 ar"

# --- larger: the 80x25 screen at the top left ---
start large 100 30
wait_for "ENTER to jump to topic"
line=$(row 23)
[ "${line#"$double_line"}" = "" ] || fail "a larger terminal is not used at its top left: $line"
tm resize-window -t large -x 70 -y 20
wait_for "Terminal too small: 80x25 needed"
expect_not "═"
tm resize-window -t large -x 90 -y 26
wait_for "ENTER to jump to topic"
line=$(row 23)
[ "${line#"$double_line"}" = "" ] || fail "screen not repainted after growing: $line"
keys Escape
wait_for "EXIT=0"

# --- LINES and COLUMNS of another terminal in the environment: the size is
# the terminal's own, at the start and after a resize ---
start stale 80 25 run_stale.sh
wait_for "ENTER to jump to topic"
tm resize-window -t stale -x 70 -y 20
wait_for "Terminal too small: 80x25 needed"
tm resize-window -t stale -x 80 -y 25
wait_for "ENTER to jump to topic"
keys Escape
wait_for "EXIT=0"

# --- no UTF-8, 8 colours and 64 colour pairs (as the linux console and
# xterm): the line drawing of the terminal itself, the colours all there ---
start plain 80 25 run_c.sh
wait_for "ENTER to jump to topic, TAB for next, ? for Help, c for Contents"
expect "VELTO ANIMATOR 1.4  -  USER'S MANUAL"
line=$(row 23)
first=$(printf '%s' "$line" | cut -c1)
[ "${#line}" -ge 80 ] && [ "$first" != " " ] && [ "$first" != "?" ] &&
  [ -z "$(printf '%s' "$line" | sed "s/$first//g")" ] ||
  fail "row 23 is not one line-drawing character across: $line"
esc=$(printf '\033')
tm capture-pane -p -e -t "$session" | grep -qF "${esc}[34m${esc}[46mtable of contents${esc}[30m${esc}[47m" ||
  fail "a link is not blue on cyan in black text on light grey with 8 colours"
# Keys this terminal type does not name (Ctrl and Shift with the arrows, as
# tmux sends them) are passed over whole: their last letters are no keys.
keys C-Right S-Left C-Down S-F1
expect "VELTO ANIMATOR 1.4  -  USER'S MANUAL"
expect "ENTER to jump to topic"
keys /
tm send-keys -t "$session" -l "ab"
keys C-Right S-Up C-F5
[ "$(row 24)" = " ab" ] || fail "an unknown key typed into the search field: $(row 24)"
keys Escape
keys Enter
[ "$(row 3)" = " TABLE OF CONTENTS" ] || fail "contents not shown without UTF-8"
keys q
wait_for "EXIT=0"
cmp -s plain.before plain.after || fail "terminal modes differ after q without UTF-8"

# --- terminals without an alternate screen (the linux console, vt100): the
# viewer's text is cleared when it ends; without colours the links are
# underlined, the one under the cursor shown in normal video ---
for term in vt100 linux; do
  start "$term" 80 25 "run_$term.sh"
  wait_for "ENTER to jump to topic, TAB for next, ? for Help, c for Contents"
  if [ "$term" = vt100 ]; then
    esc=$(printf '\033')
    caps=$(tm capture-pane -p -e -t "$session")
    printf '%s' "$caps" | grep -qF "${esc}[0;4m${esc}[39m${esc}[49mtable of contents${esc}[0;7m" ||
      fail "the link under the cursor is not underlined in normal video without colours"
    printf '%s' "$caps" | grep -qF "${esc}[4mHow to use the help viewer${esc}[0;7m" ||
      fail "a link is not underlined in reverse video without colours"
  fi
  keys Enter
  [ "$(row 3)" = " TABLE OF CONTENTS" ] || fail "contents not shown with TERM=$term"
  keys q
  wait_for "EXIT=0"
  [ "$(screen | grep -c .)" = 1 ] || fail "the viewer's text was left on the screen with TERM=$term"
  cmp -s "$term.before" "$term.after" || fail "terminal modes differ after q with TERM=$term"
done

# --- a terminal type without cursor addressing: a clear message, status 1 ---
start dumb 80 25 run_dumb.sh
wait_for "EXIT=1"
expect 'vthelp: cannot use the terminal type "dumb"'

# --- the terminal goes away under a viewer that gets no hangup signal (it
# runs in a session of its own): the viewer ends instead of spinning ---
start gone 80 25 run_setsid.sh
wait_for "ENTER to jump to topic"
pane=$(tm display-message -p -t "$session" '#{pane_pid}')
pid=$(ps -o pid= --ppid "$pane" | tr -d ' ')
[ -n "$pid" ] || fail "no viewer process"
tm kill-session -t gone
i=0
while kill -0 "$pid" 2>/dev/null && [ $i -lt 100 ]; do sleep 0.05; i=$((i + 1)); done
if kill -0 "$pid" 2>/dev/null; then
  kill "$pid" 2>/dev/null || true
  echo "FAIL: the viewer kept running after its terminal went away"
  exit 1
fi

echo "vthelp in tmux: all checks passed"
