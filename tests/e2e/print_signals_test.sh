#!/usr/bin/env bash
# `vemtrax print` ended from outside (SIGTERM, SIGHUP, SIGINT, or `timeout` on a run that hangs)
# dies of that signal: a printer script is ended as a whole before its input closes, so it
# never sees a normal end of the cut job, and no part file of an output file stays behind. A
# run that fails on its input ends the script the same way; one that fails at once starts none.
# Arguments: the program, the build directory.
source "$(dirname "$0")/lib.sh"

samples=$(realpath "$(dirname "$0")/../../samples")
batch() { env -i PATH=/usr/bin:/bin HOME="$work/home" $sanitizer_env "$program" print "$@"; }
cd "$work"
for _ in $(seq 40); do cat "$samples/classics.pgn"; done >games.pgn

# A spooler as users write them: two processes, the second holding the job until its input ends.
# Its sleep's length, made of this test's process number, finds what is left of it, and of no
# other run of the test at the same time.
marker="29.$$"
cat >spool.sh <<'SCRIPT'
touch "$1/started"
cat | { sleep "$2"; cat >"$1/got"; touch "$1/finished"; }
SCRIPT
# A spooler that takes the job as it comes, and finishes it at the end of its input.
cat >spool_all.sh <<'SCRIPT'
touch "$1/started"
cat >"$1/got"
touch "$1/finished"
SCRIPT
script_left() { pgrep -f "sleep $marker" >/dev/null; }
# The command has ended without a normal end of its input.
expect_script_ended() {
  for _ in $(seq 30); do script_left || break; sleep 0.1; done
  ! script_left || fail "$1: a process of the printer script is left"
  sleep 0.3
  [ ! -e finished ] || fail "$1: the printer script saw a normal end of its input"
}
wait_until_started() {
  for _ in $(seq 50); do [ -e started ] && return 0; sleep 0.1; done
  fail "$1: the printer script never started"
}

# A run that hangs on its input: a FIFO whose writer sends nothing.
mkfifo waiting.pgn
sleep 60 >waiting.pgn &
writer=$!
trap 'kill $writer 2>/dev/null; cleanup' EXIT
echo old >out.prn
no_part_file_left() {
  local parts
  parts=$(ls | grep -F "out.prn.part-" || true)
  [ -z "$parts" ] || fail "$1 left $parts"
  [ "$(cat out.prn)" = old ] || fail "$1 changed the old output file"
}

for signal in TERM HUP INT; do
  # To a printer script.
  rm -f started finished
  env -i PATH=/usr/bin:/bin HOME="$work/home" $sanitizer_env "$program" print --printer laserjet games.pgn \
    -o "|sh spool.sh $work $marker" 2>err &
  wait_until_started "SIG$signal"
  sleep 0.3
  kill -s "$signal" $!
  wait $! && status=0 || status=$?
  [ "$status" = $((128 + $(kill -l "$signal"))) ] || fail "SIG$signal: status $status"
  expect_script_ended "SIG$signal"

  # To a file.
  env -i PATH=/usr/bin:/bin HOME="$work/home" $sanitizer_env "$program" print --form pgn waiting.pgn -o out.prn 2>err &
  sleep 0.5
  kill -s "$signal" $!
  wait $! && status=0 || status=$?
  [ "$status" = $((128 + $(kill -l "$signal"))) ] || fail "SIG$signal to a file: status $status"
  no_part_file_left "SIG$signal to a file"
done

# The same run ended by timeout.
timeout 1 env -i PATH=/usr/bin:/bin HOME="$work/home" $sanitizer_env "$program" print --form pgn waiting.pgn -o out.prn 2>err &&
  status=0 || status=$?
[ "$status" = 124 ] || fail "timeout: status $status ($(cat err))"
no_part_file_left timeout

# An error half way (a diagram that cannot be read after many games): the script is ended
# as on a cancel.
{
  cat "$samples/classics.txt"
  for _ in $(seq 40); do sed -n '5,$p' "$samples/classics.txt"; done
  printf 'A-B\r\n\r\nNowhere\r\n\r\n\r\n1.e4 e5\r\n(wKz9;sKa1)\r\n\r\n1-0\r\n'
} >flawed.txt
rm -f started finished
batch --printer laserjet flawed.txt -o "|sh spool_all.sh $work" 2>err && fail "flawed.txt printed with status 0"
grep -q "Cannot figure out diagram" err || fail "flawed.txt: $(cat err)"
[ -e started ] || fail "flawed.txt: the printer script never started"
sleep 0.3
[ ! -e finished ] || fail "an input error half way: the printer script saw a normal end of its input"

# An error at once: the start-up is not sent and no script started.
printf 'no chess here\n' >plain.txt
rm -f started
batch --printer laserjet --form txt plain.txt -o "|sh spool.sh $work $marker" 2>err && fail "plain.txt printed"
[ ! -e started ] || fail "an input error on the first line started the printer script"
echo "print signals e2e: ok"
