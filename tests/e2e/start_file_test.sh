#!/usr/bin/env bash
# `vemtrax DIR/games.pgn`, started in another directory, opens the Print dialog at once: the
# form is PGN though the settings say DOC, the file list shows DIR with the bar on games.pgn
# (not on the first file), and Enter through the questions prints games.pgn to LPT1.PRN in the
# start directory.
# Arguments: the program, the build directory.
source "$(dirname "$0")/lib.sh"

mkdir -p "$work/library"
cp "$(dirname "$0")/../data/marked.pgn" "$work/library/games.pgn"
# Listed before games.pgn: the bar must not stay on the first entry.
sed 's/Weiss, A/Alpha, First/; s/Schwarz, B/Beta, Second/' "$work/library/games.pgn" >"$work/library/alpha.pgn"

# A copy of the program with no chess font beside it: the Print dialog offers pure text.
mkdir -p "$work/bin"
cp "$program" "$work/bin/vemtrax"

tmux_ send-keys -t e2e "clear; '$work/bin/vemtrax' library/games.pgn; echo STATUS=\$?" Enter
wait_for "Desired output"
keys Enter
wait_for "$work/library/*.PGN"
wait_for "alpha.pgn"
# The bar's colours are those of the highlighted line only.
highlighted=$(tmux_ capture-pane -e -p -t e2e | grep -F "games.pgn" | sed 's/games.pgn.*//')
plain=$(tmux_ capture-pane -e -p -t e2e | grep -F "alpha.pgn" | sed 's/alpha.pgn.*//')
[ "$highlighted" != "$plain" ] || fail "games.pgn and alpha.pgn are drawn alike: the bar is not on games.pgn"
print_picked "games.pgn"
grep -a -qF "Weiss" "$printer_file" || fail "games.pgn was not printed"
grep -a -qF "Alpha" "$printer_file" && fail "alpha.pgn was printed instead of games.pgn"
quit_program
echo "start file e2e: ok"
