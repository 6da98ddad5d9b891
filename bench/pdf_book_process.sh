#!/usr/bin/env bash
# How long a whole `deckslab-report --Is=100 --pdf=FILE` process takes: start,
# the calculation, the Qt start-up off-screen, the two-page book with its
# embedded font, the safe write and the exit. Prints the median and the
# slowest of RUNS runs (default 30) after 3 warm-up runs.
#
#   bench/pdf_book_process.sh build/cli/deckslab-report [RUNS]
set -euo pipefail
command=$1
runs=${2:-30}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for _ in 1 2 3; do "$command" --Is=100 --pdf="$work/sheet.pdf" >/dev/null; done
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  "$command" --Is=100 --pdf="$work/sheet.pdf" >/dev/null
  echo $((($(date +%s%N) - start) / 1000))
done | sort -n | awk '{ t[NR] = $1 } END {
  printf "deckslab-report --Is=100 --pdf: median %.1f ms, slowest %.1f ms (%d runs)\n", t[int((NR + 1) / 2)] / 1000, t[NR] / 1000, NR }'
