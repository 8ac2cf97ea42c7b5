#!/usr/bin/env bash
# `make install` into a fresh prefix: nothing of the up-to-date build is made again; the
# program, its tools, fonts, samples and manual pages land under the prefix; and the installed
# program finds its fonts there (the 9-pin font is loaded at start without a search).
# Arguments: the program, the build directory.
source "$(dirname "$0")/lib.sh"
build=$(realpath "$2")
source_dir=$(realpath "$(dirname "$0")/../..")
prefix="$work/prefix"

before=$(stat -c %Y "$build/vemtrax" "$build/libvemtrax_core.a")
make -s -C "$source_dir" install BUILD="$build" PREFIX="$prefix" JOBS=1 >"$work/install.log" 2>&1 ||
  fail "make install failed: $(tail -5 "$work/install.log")"
[ "$(stat -c %Y "$build/vemtrax" "$build/libvemtrax_core.a")" = "$before" ] || fail "make install rebuilt the program"
# The prefix is none that man searches: the last line says how to read the pages; once it is
# on MANPATH, nothing is said.
tail -1 "$work/install.log" | grep -qF "man -l $(realpath -m "$prefix")/share/man/man1/vemtrax.1" ||
  fail "no word on the manual pages: $(tail -1 "$work/install.log")"
MANPATH="$prefix/share/man:" make -s -C "$source_dir" install BUILD="$build" PREFIX="$prefix" JOBS=1 >"$work/again.log" 2>&1 ||
  fail "make install failed again"
grep -q "MANPATH" "$work/again.log" && fail "a word on the manual pages, which man finds: $(cat "$work/again.log")"
grep -q "Building\|Linking" "$work/install.log" && fail "make install built something (the build was not up to date?): $(grep -m3 "Building\|Linking" "$work/install.log")"

for file in bin/vemtrax bin/vemtrax-preview bin/vemtrax-font share/vemtrax/BOOK27.XFG share/vemtrax/BOOK36.XFG share/vemtrax/CBSYM.DPK \
  share/vemtrax/samples/classics.txt share/vemtrax/samples/classics.doc share/vemtrax/samples/classics.pgn \
  share/vemtrax/samples/puzzles.pgn \
  share/man/man1/vemtrax.1 share/man/man1/vemtrax-preview.1 share/man/man1/vemtrax-font.1; do
  [ -f "$prefix/$file" ] || fail "not installed: $file"
done
for page in vemtrax vemtrax-preview vemtrax-font; do
  groff -man -Tutf8 -ww -P-cbou "$prefix/share/man/man1/$page.1" >"$work/$page.txt" 2>"$work/$page.warnings" ||
    fail "$page.1 does not format"
  [ -s "$work/$page.warnings" ] && fail "$page.1: $(cat "$work/$page.warnings")"
  grep -q "SEE ALSO" "$work/$page.txt" || fail "$page.1 has no SEE ALSO"
done

program="$prefix/bin/vemtrax"
start_program
keys F2
wait_for "BOOK36.XFG"
keys Escape
quit_program
echo "install e2e: ok"
