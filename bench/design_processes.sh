#!/usr/bin/env bash
# Times deckslab-report's design modes as whole processes, as a script or a
# user runs them, and prints each figure with its peak memory:
#   - the span table of examples/SECTION.TXT for three thicknesses at 0.01 m
#     steps (aim: 50 ms);
#   - batches of 10,000 and 100,000 rows (aim: 1 s for 100,000; the same peak
#     memory for both, since rows stream through).
# bench/design_processes.sh [path/to/deckslab-report]   (default build/cli/deckslab-report)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
report=$(realpath "${1:-$root/build/cli/deckslab-report}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Best of five runs: elapsed milliseconds (the time wrapper included), and
# that run's processor time (user + system, 10 ms resolution) and peak
# resident memory (kB), from GNU time. On a busy machine the elapsed time
# includes waiting for a processor; the processor time does not.
measure() {  # measure LABEL ARGS...
  local label=$1 best="" rss="" user="" system=""
  shift
  for _ in 1 2 3 4 5; do
    local start end ms
    start=$(date +%s%N)
    /usr/bin/time -f '%M %U %S' -o "$work/rss" "$report" "$@" >"$work/out"
    end=$(date +%s%N)
    ms=$(((end - start) / 1000000))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; read -r rss user system <"$work/rss"; fi
  done
  printf '%-40s %5d ms elapsed  %5.0f ms CPU  %6d kB max RSS  (%d lines out)\n' "$label" "$best" \
    "$(awk "BEGIN{print ($user + $system) * 1000}")" "$rss" "$(wc -l <"$work/out")"
}

# A batch of N rows over every model of the sample table, spans and live
# loads varying so rows pass, fail and stop with an error.
write_batch() {  # write_batch N FILE
  "$report" --table="$root/examples/SECTION.TXT" --list >"$work/models"
  awk -v n="$1" 'BEGIN { print "id,model,L,LIVE,hc" }
    { models[NR - 1] = $0 }
    END { for (i = 1; i <= n; ++i)
            printf "P%d,\"%s\",%.2f,%.1f,%s\n", i, models[i % NR], 1.5 + (i % 300) / 100, (i % 80) / 10,
                   i % 997 == 0 ? "x" : 80 + 10 * (i % 5) }' "$work/models" >"$2"
}

cd "$root/examples"
measure "span table, 3 thicknesses, step 0.01 m" --table=SECTION.TXT --span-table --thicknesses=80,100,120 --span-step=0.01
write_batch 10000 "$work/b10k.csv"
write_batch 100000 "$work/b100k.csv"
measure "batch, 10,000 rows" --table=SECTION.TXT --batch="$work/b10k.csv"
measure "batch, 100,000 rows" --table=SECTION.TXT --batch="$work/b100k.csv"
