#!/usr/bin/env bash
# `vemtrax print` reads its input from a pipe as from the file (also where a print reads it
# twice: two columns, puzzles), and a font, symbol font or parameter file that is a FIFO or a
# device is refused at once instead of blocking. Arguments: the program, the build directory.
source "$(dirname "$0")/lib.sh"

samples=$(realpath "$(dirname "$0")/../../samples")
batch() { env -i PATH=/usr/bin:/bin HOME="$work/home" TMPDIR="$work/tmp" $sanitizer_env "$program" print "$@"; }
cd "$work"
mkdir tmp

for run in "--printer 9pin --columns 2 classics.pgn" "--printer laserjet --output puzzles puzzles.pgn" \
  "--printer deskjet --columns 2 classics.txt"; do
  set -- $run
  file=${*: -1}
  options=("${@:1:$#-1}")
  batch "${options[@]}" "$samples/$file" -o from-file.prn 2>err || fail "$run from the file: $(cat err)"
  batch "${options[@]}" <(cat "$samples/$file") -o from-pipe.prn 2>err || fail "$run from a pipe: $(cat err)"
  cmp -s from-file.prn from-pipe.prn || fail "$run: a pipe prints other bytes than the file"
  [ -z "$(ls tmp)" ] || fail "$run: the copy of the stream stayed in the temporary directory"
done

mkfifo fifo
for option in --font --symbols --parameters; do
  timeout 10 env -i PATH=/usr/bin:/bin HOME="$work/home" $sanitizer_env "$program" print --printer laserjet "$option" fifo \
    "$samples/classics.pgn" -o out.prn 2>err && status=0 || status=$?
  [ "$status" = 1 ] || fail "$option naming a FIFO: status $status"
  grep -q "fifo: is not a regular file" err || fail "$option naming a FIFO says: $(cat err)"
done
echo "print streams e2e: ok"
