#!/usr/bin/env bash
# Sets everything up and runs every test twice: an optimised build, then one
# under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=Release
ctest --test-dir "$root/build" --output-on-failure -j2

"$root/scripts/build.sh" "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DDECKSLAB_SANITIZE=ON \
  -DDECKSLAB_BUILD_BENCHMARKS=OFF
ctest --test-dir "$root/build-asan" --output-on-failure -j2
