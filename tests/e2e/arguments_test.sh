#!/usr/bin/env bash
# Besides "print" (batch_print_test.sh) the program takes no arguments but --help and --version,
# and needs a terminal; --help tells the forms, the environment, the files and the exit
# statuses; a wrong argument is named before the usage. vemtrax-font --help exits 0 too.
# Arguments: the program, the build directory.
set -uo pipefail
program=$1
fail() { echo "FAIL: $*"; exit 1; }

out=$("$program" --help </dev/null) || fail "--help did not exit 0"
grep -q "Usage: vemtrax" <<<"$out" || fail "--help shows no usage"
for told in "TXT and DOC forms" "PGN files" "vemtrax print" VEMTRAX_LPT1 VEMTRAX_LPT3 "ending in .pdf" NO_COLOR VEMTRAX.PAR \
  '$XDG_CONFIG_HOME/vemtrax/' '$XDG_STATE_HOME/vemtrax/' "share/vemtrax/" "Exit status: 0"; do
  grep -qF -- "$told" <<<"$out" || fail "--help does not tell $told"
done
wide=$(awk 'length($0) >= 80' <<<"$out")
[ -z "$wide" ] || fail "--help has lines that do not fit 80 columns: $wide"
out=$("$program" --version </dev/null) || fail "--version did not exit 0"
[ "$out" = "vemtrax 1.26" ] || fail "--version printed '$out'"
# Both at once are no wrong command line: the help wins.
for both in "--version --help" "--help --version"; do
  out=$("$program" $both </dev/null 2>&1) || fail "$both did not exit 0"
  grep -q "^Usage: vemtrax" <<<"$out" || fail "$both shows no usage"
done
out=$("$program" --version --version </dev/null) && [ "$out" = "vemtrax 1.26" ] || fail "--version twice printed '$out'"

check_wrong() {
  local expected=$1
  shift
  err=$("$program" "$@" </dev/null 2>&1 >/dev/null)
  [ $? = 2 ] || fail "$* does not exit 2"
  [ "$(sed -n 1p <<<"$err")" = "vemtrax: $expected" ] || fail "$* says: $(sed -n 1p <<<"$err")"
  sed -n 2p <<<"$err" | grep -q "^Usage: vemtrax" || fail "$*: no usage after the message"
}
check_wrong "unknown option --x" --x
check_wrong "unknown option --print" --print
check_wrong "unexpected argument a" a b
check_wrong "unknown option -v" --help -v
check_wrong "unknown option -v" --version --help -v

# vemtrax FILE: a file that cannot be printed is named in one line, before any screen.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/games.pgn"
touch "$tmp/notes.md"
for bad in "$tmp/missing.pgn:no such file" "$tmp/games.pgn:not a regular file" \
  "$tmp/notes.md:not a .txt, .doc or .pgn file"; do
  file=${bad%%:*}
  err=$("$program" "$file" </dev/null 2>&1 >/dev/null)
  [ $? = 2 ] || fail "vemtrax $file does not exit 2"
  [ "$err" = "vemtrax: $file: ${bad#*:}" ] || fail "vemtrax $file says: $err"
done

font_tool=$2/tools/fontmaker/vemtrax-font
out=$("$font_tool" --help) || fail "vemtrax-font --help did not exit 0"
grep -q "Usage: vemtrax-font show FILE" <<<"$out" || fail "vemtrax-font --help shows no usage"
"$font_tool" </dev/null >/dev/null 2>&1
[ $? = 2 ] || fail "vemtrax-font without arguments does not exit 2"

err=$("$program" </dev/null 2>&1 >/dev/null)
status=$?
[ $status = 1 ] || fail "without a terminal the status is $status"
[ "$(wc -l <<<"$err")" = 1 ] || fail "without a terminal the message is not one line: $err"
echo "arguments e2e: ok"
