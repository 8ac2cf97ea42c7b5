#!/usr/bin/env bash
# Besides "print" (batch_print_test.sh) the program takes no arguments but --help and --version,
# and needs a terminal.
# Arguments: the program, the build directory.
set -uo pipefail
program=$1
fail() { echo "FAIL: $*"; exit 1; }

out=$("$program" --help </dev/null) || fail "--help did not exit 0"
grep -q "Usage: vemtrax" <<<"$out" || fail "--help shows no usage"
out=$("$program" --version </dev/null) || fail "--version did not exit 0"
[ "$out" = "vemtrax 1.26" ] || fail "--version printed '$out'"

"$program" --print </dev/null >/dev/null 2>&1
[ $? = 2 ] || fail "an unknown argument does not exit 2"
"$program" a b </dev/null >/dev/null 2>&1
[ $? = 2 ] || fail "two arguments do not exit 2"

err=$("$program" </dev/null 2>&1 >/dev/null)
status=$?
[ $status = 1 ] || fail "without a terminal the status is $status"
[ "$(wc -l <<<"$err")" = 1 ] || fail "without a terminal the message is not one line: $err"
echo "arguments e2e: ok"
