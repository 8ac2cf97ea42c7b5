#!/usr/bin/env bash
# Options: choose the EPSON LQ and save the parameters; the parameter file beside the program
# holds 157 bytes with printer type 2, and the next start shows the EPSON LQ chosen. Layout is
# reached from Options with Left.
# Arguments: the program, the build directory.
set -euo pipefail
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
wait_gone() {
  for _ in $(seq 50); do
    tmux_ capture-pane -p -t e2e | grep -qF -- "$1" || return 0
    sleep 0.1
  done
  fail "the pane still shows: $1"
}
keys() { tmux_ send-keys -t e2e "$@"; sleep 0.15; }

# The program's own copy, so that the parameter file is saved beside it.
mkdir -p "$work/bin" "$work/home"
cp "$1" "$work/bin/vemtrax"
program="$work/bin/vemtrax"
parameters="$work/bin/VEMTRAX.PAR"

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
quit_program() {
  keys F5
  keys Enter
  wait_for "STATUS=0"
}

start_program
keys F4
wait_for "Save parameters"
keys Down
keys Down
keys Enter
wait_for "IBM Proprinter (AGM)"
keys Down
keys Down
keys Enter
wait_gone "IBM Proprinter (AGM)"
keys End
keys Enter
[ -f "$parameters" ] || fail "Save parameters wrote no file beside the program"
[ "$(stat -c %s "$parameters")" = 157 ] || fail "the parameter file holds $(stat -c %s "$parameters") bytes"
[ "$(od -An -tu1 -j7 -N1 "$parameters" | tr -d ' ')" = 2 ] || fail "printerType in the file is not 2"

# Left in Options opens Layout.
keys Left
wait_for "Design your layout"
keys Escape
wait_gone "Design your layout"
quit_program

# The next start reads the file: the model list opens on the EPSON LQ, in field colours
# (colour 15 on 5) where the others are in window colours.
start_program
keys F4
wait_for "Save parameters"
keys Down
keys Down
keys Enter
wait_for "IBM Proprinter (AGM)"
tmux_ capture-pane -p -e -t e2e | grep -F "EPSON LQ" | grep -qE $'\e\\[[0-9;]*45m EPSON LQ' ||
  fail "the EPSON LQ is not the selected model: $(tmux_ capture-pane -p -e -t e2e | grep -F 'EPSON LQ' | cat -v)"
tmux_ capture-pane -p -e -t e2e | grep -F "9-PINS" | grep -qE $'\e\\[[0-9;]*45m 9-PINS' &&
  fail "the 9-pin line is selected too"
keys Escape
keys Escape
quit_program
echo "options e2e: ok"
