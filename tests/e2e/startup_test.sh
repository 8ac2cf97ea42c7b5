#!/usr/bin/env bash
# The program starts in an 80 x 25 terminal with its menu on row 1, "Quit" (F5, Enter) ends it
# with status 0, and the shell gets its terminal back in normal mode; so do SIGTERM and Ctrl-\.
# Arguments: the program, the build directory.
source "$(dirname "$0")/lib.sh"

# The normal way out.
start_program
row1=$(pane | sed -n 1p)
expected="     Load chess font     Print     Layout     Options     Quit"
[ "${row1%"${row1##*[! ]}"}" = "$expected" ] || fail "row 1 is '$row1'"
pane | sed -n 18p | grep -qF "Version 1.26" || fail "no version line on row 18"
[ "$(pane_flag alternate_on)" = 1 ] || fail "the program does not use the full-screen mode"
tmux_ send-keys -t e2e F5
sleep 0.2
pane | sed -n 1p | grep -qF "Quit" || fail "menu gone after F5"
tmux_ send-keys -t e2e Enter
wait_for "STATUS="
pane | grep -qx "STATUS=0" || fail "exit status is not 0"

check_normal_mode() {
  [ "$(pane_flag alternate_on)" = 0 ] || fail "$1: still in the full-screen mode"
  [ "$(pane_flag cursor_flag)" = 1 ] || fail "$1: the cursor stays hidden"
  pane | grep -q "▒" && fail "$1: the program's screen is left on the pane"
  tmux_ send-keys -t e2e "clear; stty -a | tr ' ;' '\n\n' | grep -xE 'icanon|echo|icrnl|isig' | tr '\n' ' '; echo" Enter
  wait_for "icanon"
  pane | grep -qF "icrnl isig icanon echo" || fail "$1: the terminal modes are not restored"
}
check_normal_mode "Quit"

# A terminating signal restores the terminal as well.
start_program
pid=$(pgrep -P "$(pane_flag pane_pid)" -f "$program" | head -1)
[ -n "$pid" ] || fail "no program process"
kill -TERM "$pid"
wait_for "STATUS="
pane | grep -qx "STATUS=143" || fail "SIGTERM did not end the program by the signal"
check_normal_mode "SIGTERM"

# So does Ctrl-\ (SIGQUIT from the terminal).
start_program
tmux_ send-keys -t e2e 'C-\'
wait_for "STATUS="
pane | grep -qx "STATUS=131" || fail "Ctrl-\\ did not end the program by SIGQUIT"
check_normal_mode "Ctrl-\\"
echo "startup e2e: ok"
