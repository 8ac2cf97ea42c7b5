#!/usr/bin/env bash
# After a build the shipped fonts lie beside the program, and vemtrax-font shows each of them;
# a damaged font, or a file far too large for a font, is one line on stderr and status 1.
# Arguments: the program, the build directory.
set -uo pipefail
program=$1
build=$2
fail() { echo "FAIL: $*"; exit 1; }
dir=$(dirname "$program")
show=$build/tools/fontmaker/vemtrax-font
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

for font in BOOK27.XFG BOOK36.XFG BOOK24.QFG BOOK32.QFG BOOK40.DFG BOOK48.DFG BOOK56.DFG CBSYM.DPK; do
  [ -f "$dir/$font" ] || fail "$font is not beside the program"
  "$show" show "$dir/$font" >"$tmp/out" 2>"$tmp/err" || fail "vemtrax-font show $font failed: $(cat "$tmp/err")"
  [ -s "$tmp/err" ] && fail "vemtrax-font show $font wrote to stderr"
  grep -q '#' "$tmp/out" || fail "vemtrax-font show $font shows no dots"
done

head -c 1000 "$dir/BOOK48.DFG" >"$tmp/cut.DFG"
"$show" show "$tmp/cut.DFG" >/dev/null 2>"$tmp/err"
[ $? = 1 ] || fail "a damaged DFG does not give status 1"
[ "$(wc -l <"$tmp/err")" = 1 ] || fail "a damaged DFG is not one line: $(cat "$tmp/err")"
# A file far larger than any font is judged by its size, not read whole: 3 GB (sparse) within
# 256 MB of memory.
truncate -s 3G "$tmp/huge.XFG"
printf '\367' >"$tmp/huge.DFG" && truncate -s 3G "$tmp/huge.DFG"
# AddressSanitizer reserves terabytes of address space, so its allocator bounds the memory there.
# (grep reads all of ldd: with pipefail, grep -q stopping early would fail ldd on a broken pipe.)
if ldd "$show" | grep libasan >/dev/null; then
  within_256mb() { ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}mmap_limit_mb=256 "$@"; }
else
  within_256mb() { (ulimit -v 262144; "$@"); }
fi
for huge in huge.XFG huge.DFG; do
  within_256mb "$show" show "$tmp/$huge" >/dev/null 2>"$tmp/err"
  status=$?
  [ $status = 1 ] || fail "a 3 GB $huge gives status $status: $(cat "$tmp/err")"
  grep -q "not a valid" "$tmp/err" || fail "a 3 GB $huge is not refused as no font: $(cat "$tmp/err")"
done
grep -q "3221225472 bytes fit no size of square" <("$show" show "$tmp/huge.XFG" 2>&1) \
  || fail "the size of huge.XFG is not named"
"$show" >/dev/null 2>&1
[ $? = 2 ] || fail "vemtrax-font without arguments does not give status 2"
echo "shipped fonts e2e: ok"
