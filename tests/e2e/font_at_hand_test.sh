#!/usr/bin/env bash
# The chess font is at hand: the program starts with the shipped 9-pin font loaded, and a change
# of model to the LaserJet followed straight by Print offers "text + diagrams" with the shipped
# page-printer font, and prints diagrams. The state directory remembers the fonts for the next
# run. Arguments: the program, the build directory.
source "$(dirname "$0")/lib.sh"

cp "$(dirname "$0")/../data/games.txt" "$work/games.txt"
state="$work/home/.local/state/vemtrax/chess-fonts"

start_program
keys F4
wait_for "Save parameters"
keys Down Down Enter
wait_for "HP LaserJet"
keys Down Down Down Down Down Enter Escape
sleep 0.3
keys F2
wait_for "BOOK40.DFG"
tmux_ capture-pane -p -e -t e2e | grep -F "text + diagrams" | grep -qE $'\e\\[[0-9;]*44m[^ ]*text \\+ diagrams' ||
  fail "\"text + diagrams\" is not the chosen output"
pane | grep -qF "F1: load a chess font" && fail "the hint shows with a font loaded"
keys Enter
wait_for "*.DOC"
keys F2
print_picked "games.txt"
[ "$(count $'\e(1X')" -gt 0 ] || fail "no diagram in the chessmen font"
grep -qE "^XFG /.*/BOOK36.XFG$" "$state" || fail "the 9-pin font is not remembered: $(cat "$state")"
grep -qE "^DFG /.*/BOOK40.DFG$" "$state" || fail "the page-printer font is not remembered: $(cat "$state")"
quit_program
echo "font at hand e2e: ok"
