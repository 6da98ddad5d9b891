#!/usr/bin/env bash
# Builds the browser edition with emscripten into build-web/:
#   index.html, page.js, page.css and the pictures  the page; open index.html
#                                                   from the folder or serve it
#   manifest.webmanifest, service-worker.js, icons  served, it installs as an
#                                                   app and works offline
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

# The page's files; the service worker keeps exactly these, in a cache named
# after their contents.
page_files=(index.html page.js page.css manifest.webmanifest section_diagram.jpg logo.jpg
            deckslab-32.png deckslab-48.png deckslab-64.png deckslab-128.png deckslab.png deckslab-page.js)
cp "$root/web/index.html" "$root/web/page.js" "$root/web/page.css" "$root/web/manifest.webmanifest" \
   "$root/resources/section_diagram.jpg" "$root/resources/logo.jpg" \
   "$root"/resources/deckslab{-32,-48,-64,-128,}.png \
   "$out/cmake/web/deckslab-page.js" "$out/cmake/cli/deckslab-report.js" "$out/"
version=$(cd "$out" && cat "${page_files[@]}" | sha256sum | cut -c1-16)
list=$(printf "'%s', " "${page_files[@]}")
sed -e "s/'PAGE_FILES'/${list%, }/" -e "s/PAGE_VERSION/$version/" "$root/web/service-worker.js" \
  >"$out/service-worker.js.new"
mv "$out/service-worker.js.new" "$out/service-worker.js"
echo "web edition: $out/index.html"
