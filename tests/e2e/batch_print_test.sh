#!/usr/bin/env bash
# A club organiser prints from the command line: the PGN sample as a LaserJet and a 9-pin PDF
# in one command each, and the TXT and DOC samples on every printer model to .prn files that
# hold the very bytes the menu program prints with the same settings. A port whose destination
# ends in .pdf receives the pages as PDF in the menu program too. Wrong input gives its line and
# status 1, a wrong command line status 2. Arguments: the program, the build directory.
source "$(dirname "$0")/lib.sh"

samples=$(realpath "$(dirname "$0")/../../samples")
cp "$samples/classics.txt" "$samples/classics.doc" "$work/"
batch() { env -i PATH=/usr/bin:/bin HOME="$work/home" $sanitizer_env "$program" print "$@"; }

pdf_pages() { grep -a -c '/Type /Page\b' "$1"; }

# One command each: a PDF of the PGN sample.
for printer in laserjet 9pin; do
  batch --printer "$printer" "$samples/classics.pgn" -o "$work/classics-$printer.pdf" 2>"$work/err" ||
    fail "$printer PDF: status $? ($(cat "$work/err"))"
  head -c 5 "$work/classics-$printer.pdf" | grep -qF "%PDF-" || fail "$printer PDF: not a PDF"
  [ "$(pdf_pages "$work/classics-$printer.pdf")" -gt 0 ] || fail "$printer PDF: no page"
  echo "$printer PDF: $(pdf_pages "$work/classics-$printer.pdf") pages"
done

# The progress line is wiped at the end and one summary line stays.
batch --progress "$work/classics.txt" -o /dev/null 2>"$work/err" || fail "--progress: status $?"
summary=$(tr '\r' '\n' <"$work/err" | tail -1)
grep -Eqx '1 page, 3 diagrams, [0-9]+\.[0-9]{2} s' <<<"$summary" || fail "--progress: the summary is '$summary'"

# The menu program's bytes for every model, TXT and DOC, then the same from the command line.
model_names=(9pin proprinter epson-lq nec24 deskjet laserjet canon)
fonts=(BOOK36.XFG BOOK24.QFG BOOK24.QFG BOOK24.QFG BOOK40.DFG BOOK40.DFG BOOK40.DFG)
build=$(dirname "$program")
for model in 0 1 2 3 4 5 6; do
  rm -f "$work"/BOOK*
  cp "$build/${fonts[$model]}" "$work/"
  write_parameters "$model" 0
  start_program
  keys F1
  wait_for "${fonts[$model]}"
  keys Enter
  sleep 0.5
  columns=""
  [ "$model" -lt 5 ] && columns="both columns"  # two columns by default: two passes, each asked for
  for form in doc txt; do
    rm -f "$printer_file"
    keys F2
    wait_for "Desired output"
    keys Enter
    if [ "$form" = txt ]; then
      wait_for "*.DOC"
      keys F2
    fi
    print_picked "classics.$form" "$columns"
    mv "$printer_file" "$work/menu-$model.$form.prn"
  done
  quit_program

  for form in doc txt; do
    batch "$work/classics.$form" -o "$work/batch-$model.$form.prn" 2>"$work/err" ||
      fail "model $model $form: status $? ($(cat "$work/err"))"
    cmp -s "$work/menu-$model.$form.prn" "$work/batch-$model.$form.prn" ||
      fail "model $model $form: the command line printed other bytes than the menu ($(cmp "$work/menu-$model.$form.prn" "$work/batch-$model.$form.prn"))"
  done
  # The model named on the command line gives the same as the saved one.
  write_parameters 0 0
  batch --printer "${model_names[$model]}" "$work/classics.txt" -o "$work/named.prn" 2>"$work/err" ||
    fail "model $model by name: status $?"
  cmp -s "$work/menu-$model.txt.prn" "$work/named.prn" || fail "model ${model_names[$model]} by name: other bytes"
  echo "model $model: $(wc -c <"$work/menu-$model.txt.prn") and $(wc -c <"$work/menu-$model.doc.prn") bytes, as the menu prints"
done

# The menu program with a PDF destination.
write_parameters 5 1
start_program "VEMTRAX_LPT1=$work/menu.pdf"
keys F1
wait_for "BOOK40.DFG"
keys Enter
sleep 0.5
keys F2
wait_for "Desired output"
keys Enter
printer_file="$work/menu.pdf"
print_picked "classics.txt"
quit_program
head -c 5 "$work/menu.pdf" | grep -qF "%PDF-" || fail "menu PDF: not a PDF"
[ "$(pdf_pages "$work/menu.pdf")" -gt 0 ] || fail "menu PDF: no page"

# Errors: the line of a broken export and status 1, nothing left; a wrong option status 2.
printf 'ChessBase export\r\n\r\n\r\n\r\nA - B\r\n\r\nTown\r\n1.e4\r\n' >"$work/broken.txt"
status=0
batch "$work/broken.txt" -o "$work/broken.prn" 2>"$work/err" || status=$?
[ $status = 1 ] || fail "a broken export exits $status"
grep -qxF "vemtrax: $work/broken.txt:8: I expected an empty line!" "$work/err" || fail "broken export: $(cat "$work/err")"
[ -e "$work/broken.prn" ] && fail "a failed run left its output"
status=0
batch --columns 3 "$work/classics.txt" 2>"$work/err" >/dev/null || status=$?
[ $status = 2 ] || fail "a wrong option exits $status"
grep -qF "see vemtrax print --help" "$work/err" || fail "a wrong option does not point to --help"
batch --help | grep -qF -- "--printer MODEL" || fail "--help does not list the options"
echo "batch print e2e: ok"
