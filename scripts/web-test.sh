#!/usr/bin/env bash
# Builds the browser edition (scripts/web.sh) and tests it against the native
# deckslab-report, which it builds into build/ when needed:
#   1. the node twin through the command line's end-to-end test: the golden
#      sheet, a failed run, a bad field, a malformed command line;
#   2. SHEETS random command lines (default 300): the same output, errors and
#      exit status from the twin as from the native program;
#   3. the page in headless chromium (puppeteer-core, installed by npm ci);
#      its screenshot is left in build-web/page.png.
# scripts/web-test.sh [SHEETS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sheets=${1:-300}
"$root/scripts/web.sh"

cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" --target deckslab-report
native=$root/build/cli/deckslab-report
twin=$root/build-web/deckslab-report.js

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '#!/bin/sh\nexec node "%s" "$@"\n' "$twin" >"$work/deckslab-report-node"
chmod +x "$work/deckslab-report-node"
echo "== node twin: end-to-end"
"$root/tests/cli/end_to_end.sh" "$work/deckslab-report-node" "$root"

echo "== node twin: $sheets random sheets against the native program"
node "$root/web/test/random_sheets.mjs" "$twin" "$native" "$root" "$sheets"

echo "== page in headless chromium"
(cd "$root/web/test" && npm ci --no-audit --no-fund --loglevel=error)
node "$root/web/test/page_test.mjs" "$root/build-web" "$native" "$root" "$root/build-web/page.png"
