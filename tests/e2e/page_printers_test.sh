#!/usr/bin/env bash
# A user with a LaserJet or a Canon (chosen in the parameter file) loads a DFG chess font with
# F1 and prints "text + diagrams" of a TXT export. The printer file begins with the model's
# initialisation, holds the chessmen font's download and the diagrams in that font, and ejects
# one page for every page printed. Arguments: the program, the build directory.
source "$(dirname "$0")/lib.sh"

cp "$(dirname "$0")/../data/games.txt" "$work/games.txt"

# A PK font of 25 squares "a".."y", each 40 x 40 dots as a plain bitmap with its reference row
# at the bottom: a square of 1.16in x 1.16in boards.
write_font() {
  {
    printf '\xf7\x59\x00'; head -c 16 /dev/zero           # pre, id, no comment, sizes
    for code in $(seq 97 121); do
      # flag dyn_f 14; 208 bytes follow the code: TFM width, escapement, w, h, hoff, voff, raster
      printf '\xe0\xd0'"\\x$(printf %02x "$code")"'\x00\x00\x00\x28\x28\x28\x00\x27'
      head -c 200 /dev/zero | tr '\0' '\125'
    done
    printf '\xf5'
  } >"$work/BOOK.DFG"
}



write_font
# The page printers load their symbol font at start, from beside the program: a copy of the
# program with a font of that name keeps the run free of the "missing" question.
mkdir -p "$work/bin"
cp "$program" "$work/bin/vemtrax"
cp "$work/BOOK.DFG" "$work/bin/CBSYM.DPK"
program="$work/bin/vemtrax"
for model in 5 6; do
  rm -f "$printer_file"
  write_parameters "$model"
  start_program
  keys F1
  wait_for "BOOK.DFG"
  keys Enter
  sleep 0.5
  keys F2
  wait_for "1.16in x 1.16in"
  keys Enter
  wait_for "*.DOC"
  keys F2
  print_picked "games.txt"

  if [ "$model" = 5 ]; then
    head -c 12 "$printer_file" | grep -a -qF $'\eE\e*c0F\e(8U' || fail "LaserJet: the file does not begin with its initialisation"
    [ "$(count $'\e*c1D\e*c6F\e)s26W')" = 1 ] || fail "LaserJet: the chessmen font is not downloaded once"
    [ "$(count $'\e(1X')" -gt 0 ] || fail "LaserJet: no diagram in the chessmen font"
    ejects=$(count $'\r\f')
  else
    head -c 4 "$printer_file" | grep -a -qF $'\e<\e;' || fail "Canon: the file does not begin with its initialisation"
    [ "$(count $'\eP1xVemtrax1.ISO_USA\e\\')" = 1 ] || fail "Canon: the chessmen font is not downloaded once"
    [ "$(count $'\e[1%v')" -gt 0 ] || fail "Canon: no diagram in the chessmen font"
    ejects=$(count $'\f')
  fi
  pages=$(count "Output of Vemtrax 1.26")
  [ "$pages" -gt 0 ] || fail "model $model: no page printed"
  [ "$ejects" = "$pages" ] || fail "model $model: $ejects page ejects for $pages pages"
  grep -a -qF "Spanish" "$printer_file" || fail "model $model: the annotation text is missing"
  echo "model $model: $pages pages, $(count "$(printf '\e(1X')") LaserJet diagrams, $(count "$(printf '\e[1%%v')") Canon diagrams"
  quit_program
done
echo "page printers e2e: ok"
