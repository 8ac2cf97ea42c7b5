#!/usr/bin/env bash
# A club editor chooses the "PDF book" in Options, saves it, and prints the samples with it:
# "Load chess font" says no font is needed, the Print dialog offers every output kind, and
# LPT1.pdf is a PDF with embedded fonts, boards drawn without a single image, and the games'
# text; the puzzle collection gives its sheets and then the solutions.
# Arguments: the program, the build directory.
source "$(dirname "$0")/lib.sh"

samples="$(dirname "$0")/../../samples"
cp "$samples/classics.txt" "$samples/classics.doc" "$samples/classics.pgn" "$samples/puzzles.pgn" "$work/"
printer_file="$work/LPT1.pdf"

# Checks the PDF of the last print: pages, embedded fonts, no image, a text it must contain.
check_pdf() {
  local what=$1 text=$2
  [ "$(head -c 5 "$printer_file")" = "%PDF-" ] || fail "$what: LPT1.pdf is no PDF"
  pdfinfo "$printer_file" | grep -q "^Pages: *[1-9]" || fail "$what: no page"
  [ "$(pdffonts "$printer_file" | tail -n +3 | awk '$(NF-4) != "yes"' | wc -l)" = 0 ] || fail "$what: a font is not embedded"
  [ "$(pdfimages -list "$printer_file" | tail -n +3 | wc -l)" = 0 ] || fail "$what: the PDF holds an image"
  pdftotext "$printer_file" - | grep -qF "$text" || fail "$what: the text misses '$text'"
  echo "$what: $(pdfinfo "$printer_file" | grep '^Pages')"
}

write_parameters 0 0
start_program
keys F4
wait_for "Save parameters"
keys Down Down Enter
wait_for "PDF book"
keys End Enter
keys End Enter  # Save parameters
sleep 0.3
keys Esc
[ "$(od -An -tu1 -j7 -N1 "$work/home/.config/vemtrax/VEMTRAX.PAR" | tr -d ' ')" = 7 ] ||
  fail "the PDF book is not saved as printer type 7"

keys F1
wait_for "no chess font is needed"
keys Enter

# DOC, then TXT, then PGN files: F2 in the picker goes on from the last form to the next.
for entry in "classics.doc 0" "classics.txt 1" "classics.pgn 1"; do
  read -r name presses <<<"$entry"
  rm -f "$printer_file"
  keys F2
  wait_for "none needed"
  keys Enter
  for _ in $(seq "$presses"); do keys F2; done
  print_picked "$name"
  check_pdf "$name" "Anderssen"
done
pdfinfo "$printer_file" | grep -q "^Title: *classics$" || fail "the PDF's title is not the file's name"

rm -f "$printer_file"
keys F2
wait_for "puzzles"
keys End Enter
wait_for "puzzles.pgn"
keys Down Enter
wait_printed
check_pdf "puzzles.pgn" "Solutions"
pdftotext "$printer_file" - | grep -qF "Black to move" || fail "the puzzle sheets lack their captions"
quit_program
echo "book e2e: ok"
