#!/usr/bin/env bash
# Which printed pages are one sheet, on every printer: the puzzle boards and their solutions
# stay apart, a two-column run's right columns go onto the sheets of its left ones, and two jobs
# in one file stay two jobs; `vemtrax print -o x.pdf` (told by the run) and vemtrax-preview on
# the printer file alone (by the pages) agree. Arguments: the program, the build directory.
set -uo pipefail
program=$(realpath "$1")
build=$(realpath "$2")
preview=$build/tools/preview/vemtrax-preview
samples=$(realpath "$(dirname "$0")/../../samples")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cd "$work" || fail "no scratch directory"
mkdir home

# The sanitizers' settings of a checking build go on to the program.
sanitizer_env=()
for name in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do [ -n "${!name:-}" ] && sanitizer_env+=("$name=${!name}"); done
batch() { env -i PATH=/usr/bin:/bin HOME="$work/home" "${sanitizer_env[@]}" "$program" print --symbols "$build/CBSYM.DPK" "$@"; }
pdf_pages() { grep -a -c '/Type /Page\b' "$1"; }
preview_pages() {  # the pages vemtrax-preview draws of a printer file, with its options
  local err
  err=$("$preview" "$@" -o drawn.pdf 2>&1) || fail "vemtrax-preview $*: $err"
  pdf_pages drawn.pdf
}
font_of() { case $1 in 9pin) echo BOOK27.XFG;; proprinter|epson-lq|nec24) echo BOOK24.QFG;; *) echo BOOK40.DFG;; esac; }

for printer in 9pin proprinter epson-lq nec24 deskjet laserjet canon; do
  font=(--printer "$printer" --font "$build/$(font_of "$printer")")
  # The twelve sample puzzles: one sheet of boards, one page of solutions.
  batch "${font[@]}" --output puzzles "$samples/puzzles.pgn" -o puzzles.prn 2>err || fail "$printer puzzles: $(cat err)"
  batch "${font[@]}" --output puzzles "$samples/puzzles.pgn" -o puzzles.pdf 2>err || fail "$printer puzzles PDF: $(cat err)"
  [ "$(pdf_pages puzzles.pdf)" = 2 ] || fail "$printer puzzles: $(pdf_pages puzzles.pdf) PDF pages, not 2"
  [ "$(preview_pages --printer "$printer" puzzles.prn)" = 2 ] || fail "$printer puzzles: the preview draws other than 2 pages"

  # Two columns: the dot-matrix printers and the DeskJet print the right columns in a second pass.
  batch "${font[@]}" --columns 2 "$samples/classics.txt" -o columns.prn 2>err || fail "$printer columns: $(cat err)"
  batch "${font[@]}" --columns 2 "$samples/classics.txt" -o columns.pdf 2>err || fail "$printer columns PDF: $(cat err)"
  sheets=$(pdf_pages columns.pdf)
  passes=$(preview_pages --printer "$printer" --passes separate columns.prn)
  case $printer in laserjet|canon) expected=$passes;; *) expected=$((passes / 2));; esac
  [ "$sheets" = "$expected" ] || fail "$printer columns: $sheets sheets of $passes pages printed"
  [ "$(preview_pages --printer "$printer" columns.prn)" = "$sheets" ] || fail "$printer columns: the preview differs from the run"

  # Two jobs in one file, read from a pipe too: each job its own sheets.
  cat columns.prn puzzles.prn columns.prn >jobs.prn
  [ "$(preview_pages --printer "$printer" jobs.prn)" = $((2 * sheets + 2)) ] || fail "$printer: three jobs in one file mix"
  [ "$(cat jobs.prn | preview_pages --printer "$printer" -)" = $((2 * sheets + 2)) ] || fail "$printer: three jobs from a pipe mix"
  echo "$printer: puzzles 2 pages, two columns $sheets sheets"
done
echo "preview passes e2e: ok"
