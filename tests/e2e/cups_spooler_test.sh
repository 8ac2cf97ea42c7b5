#!/usr/bin/env bash
# A real spooler: Debian's CUPS scheduler, started from a private configuration in the work
# directory, with a raw queue whose backend (the test's own) copies each job to a file. The
# samples printed with -o '|lp -d QUEUE -o raw' from the command line, and a print of the menu
# program through a port that leads to lp, arrive with every byte as printed to a file. Skipped
# (status 77) where the scheduler cannot run. Arguments: the program, the build directory.
source "$(dirname "$0")/lib.sh"

skip() {
  echo "SKIP: $*"
  exit 77
}
# The scheduler and lpadmin live in sbin, which a user's PATH may leave out.
cupsd=$(PATH=$PATH:/usr/sbin:/sbin command -v cupsd || true)
lpadmin=$(PATH=$PATH:/usr/sbin:/sbin command -v lpadmin || true)
[ -n "$cupsd" ] && [ -n "$lpadmin" ] && command -v lp >/dev/null && command -v lpstat >/dev/null ||
  skip "the CUPS scheduler and its clients are not installed"

spool=$work/cups
mkdir -p "$spool"/{bin/backend,requests,cache,state,tmp,log,jobs}
for part in filter daemon notifier monitor driver; do
  [ -e "/usr/lib/cups/$part" ] && ln -s "/usr/lib/cups/$part" "$spool/bin/$part"
done
# The backend: with no arguments it names its device; with a job it copies the job's file (its
# sixth argument) or its standard input to the path of its URI.
cat >"$spool/bin/backend/jobfile" <<'SCRIPT'
#!/bin/sh
if [ $# -eq 0 ]; then echo 'direct jobfile "Unknown" "A file for each job"'; exit 0; fi
if [ -n "$6" ]; then cat "$6" >"${DEVICE_URI#jobfile:}.part"; else cat >"${DEVICE_URI#jobfile:}.part"; fi
mv "${DEVICE_URI#jobfile:}.part" "${DEVICE_URI#jobfile:}"
SCRIPT
chmod 755 "$spool/bin/backend/jobfile" "$spool" "$work"
chmod 777 "$spool/jobs"  # the backend runs as the scheduler's user
cat >"$spool/cupsd.conf" <<CONF
Listen $spool/cups.sock
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
    Allow all
  </Limit>
</Policy>
CONF
cat >"$spool/cups-files.conf" <<CONF
ServerRoot $spool
RequestRoot $spool/requests
CacheDir $spool/cache
StateDir $spool/state
TempDir $spool/tmp
ServerBin $spool/bin
DataDir /usr/share/cups
AccessLog $spool/log/access_log
ErrorLog $spool/log/error_log
PageLog $spool/log/page_log
CONF
"$cupsd" -f -c "$spool/cupsd.conf" -s "$spool/cups-files.conf" 2>"$spool/log/start" &
scheduler=$!
trap 'kill $scheduler 2>/dev/null; wait $scheduler 2>/dev/null; cleanup' EXIT
export CUPS_SERVER=$spool/cups.sock
for _ in $(seq 50); do lpstat -r >/dev/null 2>&1 && break; sleep 0.1; done
lpstat -r >/dev/null 2>&1 || skip "the scheduler does not run here: $(cat "$spool/log/start" "$spool/log/error_log" 2>/dev/null | tail -2)"
"$lpadmin" -p raw -E -v "jobfile:$spool/jobs/job.prn" -m raw 2>/dev/null || skip "no raw queue can be made"

# Waits until the queue has printed its job to job.prn, at most ten seconds, and moves it to $1.
take_job() {
  for _ in $(seq 100); do
    [ -f "$spool/jobs/job.prn" ] && [ -z "$(lpstat -o raw 2>/dev/null)" ] && break
    sleep 0.1
  done
  [ -f "$spool/jobs/job.prn" ] || fail "$2: the spooler printed nothing ($(tail -3 "$spool/log/error_log"))"
  mv "$spool/jobs/job.prn" "$1"
}

samples=$(realpath "$(dirname "$0")/../../samples")
cd "$work"
batch() { env -i PATH=/usr/bin:/bin HOME="$work/home" CUPS_SERVER="$CUPS_SERVER" $sanitizer_env "$program" print "$@"; }
for printer in laserjet 9pin; do
  for sample in classics.txt classics.pgn classics.doc; do
    batch --printer "$printer" "$samples/$sample" -o direct.prn 2>err || fail "$printer $sample to a file: $(cat err)"
    batch --printer "$printer" "$samples/$sample" -o "|lp -d raw -o raw" 2>err || fail "$printer $sample to lp: $(cat err)"
    take_job spooled.prn "$printer $sample"
    cmp -s direct.prn spooled.prn || fail "$printer $sample: the spooler's bytes differ from the file's"
  done
done

# The menu program: pure text of a long export to LPT1.PRN, then to a port that leads to lp.
make_long_export
start_print() {
  keys F2
  wait_for "Desired output"
  keys End Enter
  wait_for "*.DOC"
  keys F2
  wait_for "long.txt"
  keys Enter
  wait_for "All pages"
  keys Enter
}
start_program
start_print
wait_printed
quit_program
start_program "CUPS_SERVER='$CUPS_SERVER' VEMTRAX_LPT1='|lp -d raw -o raw'"
start_print
take_job "$work/menu-spooled.prn" "the menu's print"
quit_program
cmp -s "$printer_file" "$work/menu-spooled.prn" || fail "the menu's print: the spooler's bytes differ from the file's"
echo "cups spooler e2e: $(wc -c <"$work/menu-spooled.prn") bytes of the menu's print and 6 prints of the command line arrived unchanged"
