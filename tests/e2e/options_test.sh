#!/usr/bin/env bash
# Options: choose the EPSON LQ and save the parameters; with no parameter file read at start,
# the record goes to ~/.config/vemtrax (not beside the program), the window says so, the file
# holds 157 bytes with printer type 2, and the next start shows the EPSON LQ chosen. Layout is
# reached from Options with Left.
# Arguments: the program, the build directory.
source "$(dirname "$0")/lib.sh"

# Waits until the pane no longer shows the text, at most five seconds.
wait_gone() {
  for _ in $(seq 50); do
    pane | grep -qF -- "$1" || return 0
    sleep 0.1
  done
  fail "the pane still shows: $1"
}

# The program's own copy in a directory it could write to.
mkdir -p "$work/bin"
cp "$program" "$work/bin/vemtrax"
program="$work/bin/vemtrax"
parameters="$work/home/.config/vemtrax/VEMTRAX.PAR"

open_model_list() {
  keys F4
  wait_for "Save parameters"
  keys Down Down Enter
  wait_for "IBM Proprinter (AGM)"
}

start_program
open_model_list
keys Down Down Enter
wait_gone "IBM Proprinter (AGM)"
keys End Enter
wait_for "Parameters saved to $parameters"
[ -f "$parameters" ] || fail "Save parameters wrote no file in the configuration directory"
[ -e "$work/bin/VEMTRAX.PAR" ] && fail "Save parameters wrote beside the program"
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
open_model_list
colours() { tmux_ capture-pane -p -e -t e2e | grep -F -- "$1"; }
colours "EPSON LQ" | grep -qE $'\e\\[[0-9;]*45m EPSON LQ' ||
  fail "the EPSON LQ is not the selected model: $(colours 'EPSON LQ' | cat -v)"
colours "9-PINS" | grep -qE $'\e\\[[0-9;]*45m 9-PINS' && fail "the 9-pin line is selected too"
keys Escape Escape
quit_program
echo "options e2e: ok"
