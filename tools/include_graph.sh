#!/bin/sh
# Prints which folder of src/ includes headers of which other folder, one line per pair:
#   count  from -> to
# An include path is relative to src/ ("print/layout.h"); a bare name is the including file's
# own folder, except program.h, the program context at the top of src/. A bare name found in
# neither place is shown as "unknown": nothing under src/ should reach outside it.
# Usage: tools/include_graph.sh [src-dir]
src=${1:-$(dirname "$0")/../src}
cd "$src" || exit 1
grep -r --include='*.h' --include='*.cpp' '^#include "' . |
  sed -e 's|^\./||' -e 's|:#include "\([^"]*\)".*|\t\1|' |
  while IFS="$(printf '\t')" read -r file header; do
    dir=$(dirname "$file")
    from=${file%%/*}
    [ "$from" = "$file" ] && from=program
    case $header in
      */*) to=${header%%/*} ;;
      program.h) to=program ;;
      *) if [ -e "$dir/$header" ]; then to=$from; else to=unknown; fi ;;
    esac
    [ "$from" != "$to" ] && printf '%s -> %s\n' "$from" "$to"
  done | sort | uniq -c | sort -k2,2 -k4,4
