#!/usr/bin/env bash
# The interval filter against the exact run over a million random check-only
# runs (bench/filter_equivalence.cpp), for the verdicts and for the batch
# rows printed through it: prints both mismatch counts, which must be 0, and
# how often the filter fell back to the exact run.
#   bench/filter_equivalence.sh [build dir] [runs]   (default build, 1000000)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
"$build/bench/filter_equivalence" "${2:-1000000}"
