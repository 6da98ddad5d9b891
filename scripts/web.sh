#!/usr/bin/env bash
# Builds the browser edition with emscripten into build-web/:
#   index.html, page.js, page.css and the pictures  the page; open index.html
#                                                   from the folder or serve it
#   deckslab-page.js                                the page's core, wasm inside
#   deckslab-report.js                              deckslab-report for node:
#                                                   node build-web/deckslab-report.js --Is=100
# The CMake build itself lives in build-web/cmake/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/build-web
# Debian's emscripten finds its JavaScript tools (acorn) among the system's
# node modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
"$root/scripts/install-deps.sh" web

emcmake cmake -S "$root" -B "$out/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DDECKSLAB_BUILD_APP=OFF -DDECKSLAB_BUILD_TESTS=OFF -DDECKSLAB_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$out/cmake" --target deckslab-page deckslab-report

cp "$root/web/index.html" "$root/web/page.js" "$root/web/page.css" \
   "$root/resources/section_diagram.jpg" "$root/resources/logo.jpg" \
   "$out/cmake/web/deckslab-page.js" "$out/cmake/cli/deckslab-report.js" "$out/"
echo "web edition: $out/index.html"
