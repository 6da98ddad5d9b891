#!/usr/bin/env bash
# The resident memory and the time of a batch with its book: ROWS rows
# (default 100,000) of varied spans and live loads through
# `deckslab-report --batch=FILE --pdf=BOOK`. The rows stream to standard output
# and the book is laid out from them as they pass, so the memory should stay
# flat whatever ROWS is.
#
#   bench/batch_book_memory.sh build/cli/deckslab-report [ROWS]
set -euo pipefail
command=$1
rows=${2:-100000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
awk -v rows="$rows" 'BEGIN {
  print "id,L,LIVE"
  for (i = 1; i <= rows; ++i) printf "p%d,%.2f,%.1f\n", i, 2 + (i * 37 % 200) / 100, 1 + (i * 13 % 40) / 10
}' >"$work/batch.csv"
/usr/bin/time -f "%e %M" -o "$work/time" "$command" --Is=100 --batch="$work/batch.csv" --pdf="$work/book.pdf" >/dev/null
read -r seconds kilobytes <"$work/time"
pages=$(pdfinfo "$work/book.pdf" | awk '/^Pages:/ { print $2 }')
echo "batch of $rows rows with its book ($pages pages): $seconds s, $((kilobytes / 1024)) MB resident at most"
