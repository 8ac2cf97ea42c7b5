#!/usr/bin/env bash
# A user prints a PGN file whose annotator marked diagrams ("[#]", $220, a set-up position) as
# "text + diagrams" on the 9-pin printer, choosing the PGN form with F2 in the picker; the
# printer file must be the very one that the same games written as a TXT export give.
# Arguments: the program, the build directory.
source "$(dirname "$0")/lib.sh"

cp "$(dirname "$0")/../data/marked.pgn" "$work/marked.pgn"
cp "$(dirname "$0")/../data/marked.txt" "$work/marked.txt"
head -c 2025 /dev/zero >"$work/BOOK.XFG"  # any 2,025 bytes make a valid font of 3 x 27

start_program
keys F1
wait_for "BOOK.XFG"
keys Enter
sleep 0.5

# The picker starts on DOC files; F2 goes on to TXT and then to PGN files.
keys F2
wait_for "Desired output"
keys Enter
wait_for "[F2] = TXT-files"
keys F2
wait_for "[F2] = PGN-files"
keys F2
wait_for "[F2] = DOC-files"
print_picked "marked.pgn" "both columns"
mv "$printer_file" "$work/pgn.prn"

# The choice stays: the picker opens on PGN files again; two more F2 lead to TXT.
keys F2
wait_for "Desired output"
keys Enter
wait_for "[F2] = DOC-files"
keys F2
wait_for "[F2] = TXT-files"
keys F2
wait_for "[F2] = PGN-files"
print_picked "marked.txt" "both columns"

grep -a -qF "Weiss, A - Schwarz, B" "$work/pgn.prn" || fail "the PGN title is missing"
grep -a -qF "Club championship, Bern (3) 1991" "$work/pgn.prn" || fail "the PGN source is missing"
[ "$(grep -a -o -F $'\eU1' "$work/pgn.prn" | wc -l)" -gt 0 ] || fail "no diagram graphics from the PGN file"
cmp -s "$work/pgn.prn" "$printer_file" || fail "the PGN print differs from the TXT print of the same games"

quit_program
echo "pgn print e2e: ok"
