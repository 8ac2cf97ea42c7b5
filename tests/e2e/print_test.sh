#!/usr/bin/env bash
# A user prints a TXT export the way the program is meant to be used: without a chess font only
# "pure text"; after loading a 9-pin chess font with F1, "text + diagrams" in two columns asks
# for the left and the right columns and prints both passes with diagram graphics, and
# "diagrams" prints only diagram sheets. The output goes to LPT1.PRN in the start directory.
# Arguments: the program, the build directory.
source "$(dirname "$0")/lib.sh"

cp "$(dirname "$0")/../data/games.txt" "$work/games.txt"
head -c 2025 /dev/zero >"$work/BOOK.XFG"  # any 2,025 bytes make a valid font of 3 x 27

# Diagrams are printed in one direction, so "ESC U1" marks each; symbols use graphics too, so
# graphics alone do not.

# A copy of the program with no chess font beside it or installed: none is loaded at start.
mkdir -p "$work/bin"
cp "$program" "$work/bin/vemtrax"
program="$work/bin/vemtrax"

start_program

# Without a chess font only pure text can be chosen; the picker starts on DOC files.
keys F2
wait_for "Desired output"
keys Enter
wait_for "*.DOC"
keys F2
print_picked "games.txt"
[ "$(count $'\e@')" = 1 ] || fail "pure text: not one printer initialisation"
grep -a -qF "Weiss - Schwarz" "$printer_file" || fail "pure text: the first game's title is missing"
[ "$(count $'\eU1')" = 0 ] || fail "pure text: diagram graphics printed"

# A chess font from the picker of F1.
keys F1
wait_for "*.XFG"
wait_for "BOOK.XFG"
keys Enter
sleep 0.5
keys F2
wait_for "BOOK.XFG"
pane | grep -qF "0.97in x 0.96in" || fail "the Print dialog does not show the font's size"

# Text and diagrams in two columns: two passes, each asked for.
rm -f "$printer_file"
keys Enter
print_picked "games.txt" "both columns"
[ "$(count $'\e@')" = 2 ] || fail "text + diagrams: not two passes"
[ "$(count $'\eU1')" -gt 0 ] || fail "text + diagrams: no diagram graphics"
grep -a -qF "Spanish" "$printer_file" || fail "text + diagrams: the annotation text is missing"

# Diagrams only: sheets, no page text, no page range asked.
rm -f "$printer_file"
keys F2
wait_for "Desired output"
keys Down Enter
wait_for "games.txt"
keys Enter
wait_printed
[ "$(count $'\eU1')" -gt 0 ] || fail "diagrams: no diagram graphics"
grep -a -qF "Spanish" "$printer_file" && fail "diagrams: page text printed"
grep -a -qF "Diagrams of " "$printer_file" || fail "diagrams: the sheet has no trailer"

quit_program
echo "print e2e: ok"
