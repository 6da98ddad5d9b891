#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) into build-fuzz/ and runs each for SECONDS
# seconds (default 20): scripts/fuzz.sh [SECONDS] [soft]
# With "soft" the library computes in the software extended type
# (DECKSLAB_SOFT_EXTENDED), built into build-fuzz-soft/.
#
# Each target starts from a scratch copy of its seed corpus in
# fuzz/corpus-work/<target>/ (ignored by git), where libFuzzer also keeps the
# inputs it finds. The script stops with a non-zero status at the first
# finding -- a crash, a failed expectation, a sanitizer report, a leak, an
# input that runs longer than 10 s -- and leaves the input that caused it in
# fuzz/corpus-work/<target>/findings/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
build="$root/build-fuzz"
soft=()
if [ "${2:-}" = soft ]; then
  build="$root/build-fuzz-soft"
  soft=(-DDECKSLAB_SOFT_EXTENDED=ON)
fi
"$root/scripts/install-deps.sh"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DDECKSLAB_FUZZ=ON -DDECKSLAB_BUILD_APP=OFF -DDECKSLAB_BUILD_TESTS=OFF -DDECKSLAB_BUILD_BENCHMARKS=OFF "${soft[@]}" >/dev/null
targets=(fuzz_field_text fuzz_number_text fuzz_section_table fuzz_calculation_run fuzz_batch_check fuzz_inputs_file)
cmake --build "$build" --target "${targets[@]}"

# Per target: the longest input worth trying, and a dictionary if it has one.
declare -A options=(
  [fuzz_field_text]="-max_len=512 -dict=$root/fuzz/field_text.dict"
  [fuzz_number_text]="-max_len=11"
  [fuzz_section_table]="-max_len=65536"
  [fuzz_calculation_run]="-max_len=2048 -dict=$root/fuzz/field_text.dict"
  [fuzz_batch_check]="-max_len=320000 -dict=$root/fuzz/batch_check.dict"
  [fuzz_inputs_file]="-max_len=320000 -dict=$root/fuzz/inputs_file.dict"
)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

for target in "${targets[@]}"; do
  work="$root/fuzz/corpus-work/$target"
  rm -rf "$work"
  mkdir -p "$work/corpus" "$work/findings"
  cp "$root/fuzz/corpus/$target/"* "$work/corpus/"
  echo "== $target: $seconds s"
  # shellcheck disable=SC2086 # the options are words
  if ! "$build/fuzz/$target" ${options[$target]} -max_total_time="$seconds" -timeout=10 \
      -print_final_stats=1 -artifact_prefix="$work/findings/" "$work/corpus" 2>"$work/log"; then
    tail -n 60 "$work/log"
    echo "$target: finding, see $work/findings/ and $work/log" >&2
    exit 1
  fi
  grep -E '^(stat::number_of_executed_units|stat::new_units_added|#[0-9]+[[:space:]]+DONE)' "$work/log" || true
  passed=$((${passed:-0} + 1))
done
echo "fuzz: $passed passed, 0 failed"
