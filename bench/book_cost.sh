#!/usr/bin/env bash
# What a book costs as its content grows, for deckslab-report --pdf:
#   - the processor time of a sheet's book whose project name is one word of
#     N bytes (a field pasted wrong), at 64 kB, 256 kB and 1 MB: it should
#     grow in proportion to N;
#   - the peak resident memory of a batch's book of ROWS rows, at ROWS / 10
#     and at ROWS (default 100,000): it should stay flat.
# Processor time, not elapsed time, so a busy machine does not blur the
# first figure.
#
#   bench/book_cost.sh build/cli/deckslab-report [ROWS]
set -euo pipefail
command=$1
rows=${2:-100000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
measure() {  # measure ARGS... -> "user+system seconds" "peak kB"
  /usr/bin/time -f "%U %S %M" -o "$work/time" "$command" "$@" >/dev/null
  awk '{ printf "%.2f %d\n", $1 + $2, $3 }' "$work/time"
}

echo "layout of one long word (a sheet's book, the word as its project name):"
for bytes in 65536 262144 1048576; do
  { echo "Is=100"; printf 'project_name='; head -c "$bytes" /dev/zero | tr '\0' x; echo; } >"$work/long.deckslab"
  read -r seconds kilobytes < <(measure --inputs="$work/long.deckslab" --pdf="$work/long.pdf")
  printf '  %8d bytes: %6.2f s processor time, %4d MB resident at most\n' "$bytes" "$seconds" $((kilobytes / 1024))
done

echo "memory of a batch's book:"
for count in $((rows / 10)) "$rows"; do
  awk -v rows="$count" 'BEGIN {
    print "id,L,LIVE"
    for (i = 1; i <= rows; ++i) printf "p%d,%.2f,%.1f\n", i, 2 + (i * 37 % 200) / 100, 1 + (i * 13 % 40) / 10
  }' >"$work/batch.csv"
  read -r seconds kilobytes < <(measure --Is=100 --batch="$work/batch.csv" --pdf="$work/batch.pdf")
  printf '  %8d rows: %4d MB resident at most (%.1f s processor time)\n' "$count" $((kilobytes / 1024)) "$seconds"
done
