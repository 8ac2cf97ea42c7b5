#!/usr/bin/env bash
# A trainer prints the sample puzzle collection as "puzzles" on the 9-pin printer, an Epson LQ
# and a LaserJet with the shipped fonts: the output kind is offered once PGN files are the input
# form, every board has its caption, and the solutions follow as text; `vemtrax print --output
# puzzles` prints the same bytes as the menu. With PRINTED_TO set, the printer files are kept
# there (9pin.prn, epson-lq.prn, laserjet.prn) for the preview.
# Arguments: the program, the build directory.
source "$(dirname "$0")/lib.sh"
build=$(realpath "$2")

cp "$(dirname "$0")/../../samples/puzzles.pgn" "$work/puzzles.pgn"

# The page printers load their symbol font from beside the program.
mkdir -p "$work/bin"
cp "$program" "$build/CBSYM.DPK" "$work/bin/"
program="$work/bin/vemtrax"

for entry in "0 BOOK27.XFG 9pin" "2 BOOK24.QFG epson-lq" "5 BOOK40.DFG laserjet"; do
  read -r model font name <<<"$entry"
  rm -f "$printer_file"
  cp "$build/$font" "$work/"
  write_parameters "$model" 2 Puzzles
  start_program
  keys F1
  wait_for "$font"
  keys Enter
  sleep 0.5
  keys F2
  wait_for "puzzles"
  keys End Enter
  wait_for "puzzles.pgn"
  keys Enter
  wait_printed
  if [ -n "${PRINTED_TO:-}" ]; then cp "$printer_file" "$PRINTED_TO/$name.prn"; fi
  cp "$printer_file" "$work/$name.menu.prn"

  boards=$(( $(count "White to move") + $(count "Black to move") ))
  [ "$boards" = 12 ] || fail "$name: $boards captions for 12 puzzles"
  [ "$(count "Black to move")" = 5 ] || fail "$name: not five boards with Black to move"
  grep -a -qF "Solutions" "$printer_file" || fail "$name: no solutions"
  grep -a -qF "7. Greco - NN, 1620" "$printer_file" || fail "$name: a solution heading is missing"
  grep -a -qF "5.Sxe5! Lxd1 6.Lxf7+ Ke7 7.Sd5#" "$printer_file" || fail "$name: a solution's moves are missing"
  quit_program
  rm -f "$work/$font"
done
# The same puzzles from the command line, with the 9-pin settings saved above.
write_parameters 0 2 Puzzles
HOME="$work/home" "$program" print --output puzzles --font "$build/BOOK27.XFG" -o "$work/cli.prn" "$work/puzzles.pgn" \
  || fail "vemtrax print --output puzzles failed"
cmp -s "$work/cli.prn" "$work/9pin.menu.prn" || fail "the command line's puzzles differ from the menu's"
echo "puzzles e2e: ok"
