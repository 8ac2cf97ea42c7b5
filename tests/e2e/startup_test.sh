#!/usr/bin/env bash
# The program starts in an 80 x 25 terminal with its menu on row 1, "Quit" (F5, Enter) ends it
# with status 0, and the shell gets its terminal back in normal mode; so does SIGTERM.
# Arguments: the program, the build directory.
set -euo pipefail
program=$(realpath "$1")
work=$(mktemp -d)
socket="vemtrax-e2e-$$-$RANDOM"
tmux_() { tmux -L "$socket" "$@"; }
cleanup() { tmux_ kill-server 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  echo "--- pane:"
  tmux_ capture-pane -p -t e2e 2>/dev/null || true
  exit 1
}

# Waits until the pane shows the text (fixed string), at most five seconds.
wait_for() {
  for _ in $(seq 50); do
    tmux_ capture-pane -p -t e2e | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  fail "the pane never showed: $1"
}

pane_flag() { tmux_ display -p -t e2e "#{$1}"; }

mkdir -p "$work/home"
tmux_ -f /dev/null new-session -d -s e2e -x 80 -y 25 \
  "env -i PATH=/usr/bin:/bin HOME=$work/home TERM=tmux-256color LANG=C.UTF-8 bash --norc --noprofile"
tmux_ set -t e2e status off
tmux_ send-keys -t e2e "cd $work && PS1='ready> ' && clear" Enter
wait_for "ready>"

start_program() {
  tmux_ send-keys -t e2e "clear; '$program'; echo STATUS=\$?" Enter
  wait_for "Load chess font"
  sleep 0.3  # past the footline pause
}

# The normal way out.
start_program
row1=$(tmux_ capture-pane -p -t e2e | sed -n 1p)
expected="     Load chess font     Print     Layout     Options     Quit"
[ "${row1%"${row1##*[! ]}"}" = "$expected" ] || fail "row 1 is '$row1'"
tmux_ capture-pane -p -t e2e | sed -n 18p | grep -qF "Version 1.26" || fail "no version line on row 18"
[ "$(pane_flag alternate_on)" = 1 ] || fail "the program does not use the full-screen mode"
tmux_ send-keys -t e2e F5
sleep 0.2
tmux_ capture-pane -p -t e2e | sed -n 1p | grep -qF "Quit" || fail "menu gone after F5"
tmux_ send-keys -t e2e Enter
wait_for "STATUS="
tmux_ capture-pane -p -t e2e | grep -qx "STATUS=0" || fail "exit status is not 0"

check_normal_mode() {
  [ "$(pane_flag alternate_on)" = 0 ] || fail "$1: still in the full-screen mode"
  [ "$(pane_flag cursor_flag)" = 1 ] || fail "$1: the cursor stays hidden"
  tmux_ capture-pane -p -t e2e | grep -q "▒" && fail "$1: the program's screen is left on the pane"
  tmux_ send-keys -t e2e "clear; stty -a | tr ' ;' '\n\n' | grep -xE 'icanon|echo|icrnl|isig' | tr '\n' ' '; echo" Enter
  wait_for "icanon"
  tmux_ capture-pane -p -t e2e | grep -qF "icrnl isig icanon echo" || fail "$1: the terminal modes are not restored"
}
check_normal_mode "Quit"

# A terminating signal restores the terminal as well.
start_program
pid=$(pgrep -P "$(pane_flag pane_pid)" -f "$program" | head -1)
[ -n "$pid" ] || fail "no program process"
kill -TERM "$pid"
wait_for "STATUS="
tmux_ capture-pane -p -t e2e | grep -qx "STATUS=143" || fail "SIGTERM did not end the program by the signal"
check_normal_mode "SIGTERM"
echo "startup e2e: ok"
