#!/usr/bin/env bash
# A printer command as the destination: a slow one is stopped with Esc and "Yes" (the run ends,
# what it got is the start of the job, and it is ended before it sees the end of its input); a
# terminating signal ends it too; a missing one and one that reads only part of the job are
# printer faults that say why. The command inherits no file of the program.
# Arguments: the program, the build directory.
source "$(dirname "$0")/lib.sh"

make_slow_printer

make_long_export

# From the menu: "pure text" of the named TXT file, all pages.
start_print() {
  keys F2
  wait_for "Desired output"
  keys End Enter  # the last kind of a DOC picker's list is pure text, with a chess font at hand too
  wait_for "*.DOC"
  keys F2
  wait_for "$1"
  keys Enter
  wait_for "All pages"
  keys Enter
}

# Waits until the reading window of the named file has gone, at most ten seconds.
wait_run_over() {
  for _ in $(seq 100); do
    pane | grep -qF "/$1 ─" || return 0
    sleep 0.1
  done
  fail "the print did not end"
}

program_pid() { pgrep -P "$(pane_flag pane_pid)" -f "$program" | head -1; }

# No slow printer may be left, at most three seconds after the run.
expect_printer_ended() {
  for _ in $(seq 30); do
    pgrep -f "$work/slow-printer" >/dev/null || return 0
    sleep 0.1
  done
  fail "$1: the printer command is still running"
}

# The whole job, as a file.
start_program
start_print "long.txt"
wait_printed
wait_run_over "long.txt"
quit_program
mv "$printer_file" "$work/whole.prn"

# Esc, then "Yes": the run stops where it is and the program is back at its menu.
start_program "VEMTRAX_LPT1='|$work/slow-printer $work/out.prn'"
start_print "long.txt"
wait_for "/long.txt ─"
sleep 0.5
# The input file and the rest stay with the program: of the files here, the command holds
# only its script.
printer_pid=$(pgrep -f "$work/slow-printer" | head -1)
[ -n "$printer_pid" ] || fail "no printer command running"
ls -l "/proc/$printer_pid/fd" | grep -F "$work/" | grep -v "slow-printer$" && fail "the printer command inherited files"
keys Escape
wait_for "Stop printing? Yes/No"
keys y Enter
wait_run_over "long.txt"
got=$(stat -c %s "$work/out.prn")
[ "$got" -gt 0 ] && [ "$got" -lt "$(stat -c %s "$work/whole.prn")" ] || fail "stopped run: $got bytes arrived"
cmp -s -n "$got" "$work/out.prn" "$work/whole.prn" || fail "stopped run: what arrived is not the start of the job"
[ -e "$work/out.prn.complete" ] && fail "stopped run: the printer saw the end of a cut job"
expect_printer_ended "stopped run"
pane | sed -n 1p | grep -qF "Load chess font" || fail "the menu is not back"
quit_program

# A terminating signal in the middle of a run ends the printer command as well.
start_program "VEMTRAX_LPT1='|$work/slow-printer $work/signalled.prn'"
start_print "long.txt"
wait_for "/long.txt ─"
sleep 0.5
kill -TERM "$(program_pid)"
wait_for "STATUS=143"
expect_printer_ended "SIGTERM"
[ -e "$work/signalled.prn.complete" ] && fail "SIGTERM: the printer saw the end of a cut job"

# A small job from here on (the picker's first file).
cp "$(dirname "$0")/../data/games.txt" "$work/games.txt"

# A command that is not there: the fault dialog names it and says why.
start_program "VEMTRAX_LPT1='|nosuchlp -d laser'"
start_print "games.txt"
wait_for "There is something wrong with the printer!"
wait_for "|nosuchlp -d laser: nosuchlp: command not found"
keys Escape
wait_run_over "games.txt"
quit_program

# A command that reads part of the job and ends well: the rest is not silently lost.
start_program "VEMTRAX_LPT1='|dd of=/dev/null bs=1 count=100'"
start_print "games.txt"
wait_for "There is something wrong with the printer!"
wait_for "|dd of=/dev/null bs=1 count=100: took 100 of "
keys Enter
wait_run_over "games.txt"
quit_program
echo "printer commands e2e: ok"
