#!/usr/bin/env bash
# vemtrax-preview from the command line: model recognition, output files, errors and the
# report of skipped commands. Arguments: the program, the build directory.
set -uo pipefail
preview=$2/tools/preview/vemtrax-preview
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cd "$work" || fail "no scratch directory"

out=$("$preview" --help) || fail "--help did not exit 0"
grep -q "Usage: vemtrax-preview" <<<"$out" || fail "--help shows no usage"
grep -q -- "--paper" <<<"$out" || fail "--help does not describe --paper"

# A 9-pin stream: initialisation, a line of text, a graphics column, two form feeds.
printf '\033@\033P\033x1Hello\r\n\033*\003\001\000\377\r\f\f' >LPT1.PRN
err=$("$preview" LPT1.PRN 2>&1) || fail "a 9-pin stream did not render: $err"
[ "$(head -c 4 LPT1.pdf)" = "%PDF" ] || fail "LPT1.pdf is not a PDF"
grep -q "2 pages of 9pin" <<<"$err" || fail "the report does not give 2 pages of 9pin: $err"
grep -q "0 unknown commands" <<<"$err" || fail "the report does not count unknown commands: $err"

# PCL from standard input, the model named, PNG pages, an unknown command counted.
printf '\033E\033&u300DText\f' | "$preview" --printer laserjet --paper letter -o page.png - 2>err.txt \
  || fail "a PCL stream from standard input did not render: $(cat err.txt)"
[ -s page-001.png ] || fail "page-001.png was not written"
[ -e page-002.png ] && fail "a single page gave two files"
grep -q "1 unknown command skipped: ESC&u#D x1" err.txt || fail "the unknown command is not reported: $(cat err.txt)"

# PNG pages replace the set before as a whole: a shorter set leaves no page of the longer one,
# and no part file stays.
"$preview" --printer 9pin -o set.png LPT1.PRN 2>/dev/null || fail "two PNG pages were not written"
printf '\033@Single\r\n\f' | "$preview" --printer 9pin -o set.png - 2>/dev/null || fail "one PNG page was not written"
[ "$(ls set*)" = set-001.png ] || fail "the PNG set after a shorter one: $(ls set*)"

# Two passes over one sheet: one page together, two when the passes are kept apart.
printf '\033@Left\r\f\033@\033$\360\000Right\r\f' >passes.prn
err=$("$preview" --printer 9pin passes.prn 2>&1) || fail "a two-pass stream did not render: $err"
grep -q "1 page of 9pin" <<<"$err" || fail "the two passes are not one sheet: $err"
err=$("$preview" --printer 9pin --passes separate passes.prn 2>&1) || fail "--passes separate failed: $err"
grep -q "2 pages of 9pin" <<<"$err" || fail "--passes separate does not keep the passes apart: $err"

expect_error() {  # status, what the one-line message must contain, then the arguments
  local status=$1 text=$2
  shift 2
  err=$(timeout 20 "$preview" "$@" 2>&1 >/dev/null)
  local got=$?
  [ $got = "$status" ] || fail "$* exited $got, not $status"
  [ "$(wc -l <<<"$err")" = 1 ] || fail "$* did not give one line: $err"
  grep -q -- "$text" <<<"$err" || fail "$* said '$err', without '$text'"
}
expect_error 1 "cannot read missing.prn" missing.prn
# A named input that is no regular file is refused at once: a FIFO's open waits for no writer,
# a device is not read for ever.
mkfifo fifo.prn
expect_error 1 "fifo.prn: not a regular file" fifo.prn
expect_error 1 "/dev/zero: not a regular file" --printer 9pin /dev/zero
expect_error 1 "a directory" "$work"
expect_error 1 "standard input is a device" --printer 9pin - </dev/zero
printf 'just text\r\n' >plain.prn
expect_error 1 "--printer" plain.prn
: >empty.prn
expect_error 1 "prints no page" --printer canon empty.prn
expect_error 1 "cannot write" -o "$work/no/such/dir/out.png" LPT1.PRN
expect_error 1 "no/such/dir" -o "$work/no/such/dir/out.pdf" LPT1.PRN
expect_error 2 "unknown printer model" --printer daisywheel LPT1.PRN
expect_error 2 "a4 or letter" --paper legal LPT1.PRN
expect_error 2 "together or separate" --passes apart LPT1.PRN
expect_error 2 "threads from 1 to 64" --jobs 0 LPT1.PRN
expect_error 2 ".pdf or .png" -o out.ps LPT1.PRN
expect_error 2 "no input file"
echo "preview cli e2e: ok"
