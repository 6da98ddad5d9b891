#!/usr/bin/env bash
# Sets everything up, builds, and starts the window with the sample profile
# table (examples/SECTION.TXT) in its working directory.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=Release
cd "$root/examples"
exec "$root/build/app/deckslab" "$@"
