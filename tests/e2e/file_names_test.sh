#!/usr/bin/env bash
# A file name in UTF-8 shows in code page 437 in the picker and in the reading window's title:
# the ü is there, the dash (which code page 437 lacks) is a "?". The printer is a command that
# waits a moment, so that the reading window stays up to be read.
# Arguments: the program, the build directory.
source "$(dirname "$0")/lib.sh"

cp "$(dirname "$0")/../data/marked.pgn" "$work/Zürich – Runde 1.pgn"
cat >"$work/late-printer" <<'SCRIPT'
#!/bin/sh
sleep 1.5
cat >"$1"
SCRIPT
chmod +x "$work/late-printer"

start_program "VEMTRAX_LPT1='|$work/late-printer $work/out.prn'"
keys F2
wait_for "Desired output"
keys End Enter  # pure text
wait_for "*.DOC"
keys F2
wait_for "*.TXT"
keys F2
wait_for "Zürich ? Runde 1.pgn"
keys Enter
wait_for "All pages"
keys Enter
wait_for "/Zürich ? Runde 1.pgn ─"
for _ in $(seq 50); do pane | grep -qF "Reading " || break; sleep 0.1; done
[ -s "$work/out.prn" ] || fail "nothing was printed"
quit_program
echo "file names e2e: ok"
