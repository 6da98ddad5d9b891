#!/usr/bin/env bash
# Times the page's tables in headless chromium (web/test/bench_tables.mjs):
# the sample's 最大活荷载表 and 最大跨度表, then those of a generated table of
# MODELS models -- each from the menu to its grid and chart, with the longest
# task of the page's thread and the longest frame gap meanwhile.
# bench/page_tables.sh [RUNS] [MODELS]   (defaults 3, 1000; builds build-web/ when needed)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[ -f "$root/build-web/index.html" ] || "$root/scripts/web.sh"
(cd "$root/web/test" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
node "$root/web/test/bench_tables.mjs" "$root/build-web" "${1:-3}" "${2:-1000}"
