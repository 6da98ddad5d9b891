#!/usr/bin/env bash
# Sets everything up and runs every test three times: an optimised build, one
# computing in the software extended type (as platforms without x87 do, so
# every sheet must come out the same), and one under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=Release
ctest --test-dir "$root/build" --output-on-failure -j2

"$root/scripts/build.sh" "$root/build-soft" -DCMAKE_BUILD_TYPE=Release -DDECKSLAB_SOFT_EXTENDED=ON \
  -DDECKSLAB_BUILD_APP=OFF -DDECKSLAB_BUILD_BENCHMARKS=OFF
ctest --test-dir "$root/build-soft" --output-on-failure -j2

"$root/scripts/build.sh" "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DDECKSLAB_SANITIZE=ON \
  -DDECKSLAB_BUILD_BENCHMARKS=OFF
ctest --test-dir "$root/build-asan" --output-on-failure -j2
