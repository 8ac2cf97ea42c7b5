#!/usr/bin/env bash
# While a long export prints, the reading window shows the game being read; the printer is a
# command that takes its time, so the program waits for it with the window up. Then the same
# export as DOC after F2 in the picker. The pages arrive in order: initialisation first, a form feed per page.
# Arguments: the program, the build directory.
source "$(dirname "$0")/lib.sh"

make_slow_printer

make_long_export
{
  for n in $(seq 3); do
    printf '^gDoc player %d - Other\r\n^sDoc source %d\r\n\r\n1.d4 d5 2.c4 e6 1/2-1/2\r\n\r\n' "$n" "$n"
  done
} >"$work/short.doc"

# A copy of the program with no chess font beside it or installed: none is loaded at start.
mkdir -p "$work/bin"
cp "$program" "$work/bin/vemtrax"
program="$work/bin/vemtrax"

start_program "VEMTRAX_LPT1='|$work/slow-printer $work/out.prn'"

keys F2
wait_for "Desired output"
keys Enter
wait_for "*.DOC"
keys F2
wait_for "long.txt"
keys Enter
wait_for "All pages"
keys Enter
wait_for "/long.txt ─"
wait_for "Player "
pane | grep -qF "Source       : Tournament" || fail "the reading window shows no source"
for _ in $(seq 200); do pane | grep -qF "/long.txt ─" || break; sleep 0.1; done
pane | grep -qF "/long.txt ─" && fail "the print did not end"
sleep 0.3
out="$work/out.prn"
[ "$(head -c 2 "$out")" = $'\e@' ] || fail "the printer file does not begin with the initialisation"
first=$(grep -a -n -F "Player 1 - Opponent 1" "$out" | head -1 | cut -d: -f1)
last=$(grep -a -n -F "Player 400 - Opponent 400" "$out" | head -1 | cut -d: -f1)
[ -n "$first" ] && [ -n "$last" ] && [ "$first" -lt "$last" ] || fail "the games are not in order"
pages=$(grep -a -o $'\f' "$out" | wc -l)
[ "$pages" -gt 10 ] || fail "only $pages form feeds for 400 games"

# The DOC form after F2 twice in the picker (TXT, then PGN, then DOC files).
keys F2
wait_for "Desired output"
keys Enter
wait_for "*.TXT"
keys F2
wait_for "*.PGN"
keys F2
wait_for "short.doc"
keys Enter
wait_for "All pages"
keys Enter
for _ in $(seq 100); do pane | grep -qF "/short.doc ─" || break; sleep 0.1; done
grep -a -qF "Doc player 3 - Other" "$out" || fail "the DOC export was not printed"

quit_program
echo "reading window e2e: ok"
