#!/usr/bin/env bash
# Sets everything up, builds, and starts the window with the sample profile
# table (examples/SECTION.TXT) in its working directory. Builds only the
# window and the command line, not the tests and benchmarks.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=Release --target deckslab deckslab-report
cd "$root/examples"
exec "$root/build/desktop/deckslab" "$@"
