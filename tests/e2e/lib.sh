# The tmux harness of the end-to-end tests: a private tmux server with one 80 x 25 pane running
# a clean shell in a fresh work directory. Sourced by the *_test.sh scripts; $1 is the program.
set -euo pipefail
program=$(realpath "$1")
work=$(mktemp -d)
socket="vemtrax-e2e-$$-$RANDOM"
tmux_() { tmux -L "$socket" "$@"; }
# The shell in the pane keeps no history: writing it as the server ends would race the removal.
cleanup() { tmux_ kill-server 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

pane() { tmux_ capture-pane -p -t e2e; }

fail() {
  echo "FAIL: $*"
  echo "--- pane:"
  pane 2>/dev/null || true
  exit 1
}

# Waits until the pane shows the text (fixed string), at most five seconds.
wait_for() {
  for _ in $(seq 50); do
    pane | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  fail "the pane never showed: $1"
}

pane_flag() { tmux_ display -p -t e2e "#{$1}"; }

# Sends keys (tmux key names) one at a time, with a moment for the program to redraw.
keys() {
  for key in "$@"; do
    tmux_ send-keys -t e2e "$key"
    sleep 0.15
  done
}

mkdir -p "$work/home"
# The sanitizers' settings (make check) reach the program in the clean shell.
sanitizer_env=""
for name in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
  [ -n "${!name:-}" ] && sanitizer_env+=" $name=${!name}"
done
tmux_ -f /dev/null new-session -d -s e2e -x 80 -y 25 \
  "env -i PATH=/usr/bin:/bin HOME=$work/home HISTFILE=/dev/null TERM=tmux-256color LANG=C.UTF-8$sanitizer_env bash --norc --noprofile"
tmux_ set -t e2e status off
tmux_ send-keys -t e2e "cd $work && PS1='ready> ' && clear" Enter
wait_for "ready>"

# Starts the program; an argument gives environment settings for it ("NAME=value ...").
start_program() {
  tmux_ send-keys -t e2e "clear; ${1:-} '$program'; echo STATUS=\$?" Enter
  wait_for "Load chess font"
  sleep 0.3  # past the footline pause
}

# The printer output of LPT1 with the default destination.
printer_file="$work/LPT1.PRN"

# How often the bytes occur in the printer file.
count() { grep -a -o -F -- "$1" "$printer_file" | wc -l; }

# Waits until the reading window has gone and the printer file is there, at most ten seconds.
wait_printed() {
  for _ in $(seq 100); do
    pane | grep -qF "Reading" || { [ -f "$printer_file" ] && return 0; }
    sleep 0.1
  done
  fail "the print did not end"
}

# Picks the named file in the open picker and prints all pages; with "both columns", answers
# the questions for the left and the right columns too. Returns when the print is done.
print_picked() {
  wait_for "$1"
  keys Enter
  wait_for "All pages"
  keys Enter
  if [ "${2:-}" = "both columns" ]; then
    wait_for "Do you wish to print left columns now?"
    keys Enter
    wait_for "Do you wish to print right columns now?"
    keys Enter
  fi
  wait_printed
}

quit_program() {
  keys F5 Enter
  wait_for "STATUS="
  pane | grep -qx "STATUS=0" || fail "exit status is not 0"
}

# The settings record: the defaults, with the printer type $1, the export form $2 (0 DOC, 1 TXT,
# 2 PGN; default 0) and the footline $3 (default "Output of Vemtrax 1.26").
write_parameters() {
  local footline=${3:-Output of Vemtrax 1.26}
  mkdir -p "$work/home/.config/vemtrax"
  {
    printf 'BSLTDK\x01'
    printf "\\x0$1"
    head -c 65 /dev/zero                                  # no headline
    printf "\\x$(printf %02x ${#footline})%s" "$footline"; head -c $((64 - ${#footline})) /dev/zero
    printf '\x01\x00\x02\x00\x3a\x00\x07\x05\x04\x01'
    printf "\\x0${2:-0}"
    printf '\x01\x01\x00\x01\x00\x00\x01\x01'
  } >"$work/home/.config/vemtrax/VEMTRAX.PAR"
  [ "$(wc -c <"$work/home/.config/vemtrax/VEMTRAX.PAR")" = 157 ] || fail "the parameter record is not 157 bytes"
}

# A slow printer command, $work/slow-printer FILE: it takes 2,048 bytes every 50 ms and keeps
# what it gets in FILE; at the end of its input it says so with FILE.complete.
make_slow_printer() {
  cat >"$work/slow-printer" <<'SCRIPT'
#!/bin/sh
: >"$1"
while [ "$(dd bs=2048 count=1 status=none | tee -a "$1" | wc -c)" -gt 0 ]; do sleep 0.05; done
touch "$1.complete"
SCRIPT
  chmod +x "$work/slow-printer"
}

# $work/long.txt: a TXT export of 400 games, far more than a pipe holds.
make_long_export() {
  {
    printf 'ChessBase export\r\n\r\n\r\n\r\n'
    for n in $(seq 400); do
      printf 'Player %d - Opponent %d\r\n\r\nTournament %d\r\n\r\n\r\n' "$n" "$n" "$n"
      printf '1.e4 e5 2.Nf3 Nc6 3.Bb5 a6 4.Ba4 Nf6 5.O-O Be7 6.Re1 b5 7.Bb3 d6 8.c3 O-O\r\n\r\n1-0\r\n\r\n'
    done
  } >"$work/long.txt"
}
