#!/usr/bin/env bash
# Builds the Debian package: scripts/package.sh [OUTDIR]
#
# Packs the main release build in build/ (the one scripts/test.sh builds and
# tests first), so the package holds the very programs the tests ran and
# nothing is compiled again: the build is brought up to date, installed under
# /usr and packed by CPack. The .deb is copied into OUTDIR (default build/).
# The last line printed is the package's path.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
outdir=$(realpath -m "${1:-$build}")
"$root/scripts/install-deps.sh"

"$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr
rm -f "$build"/deckslab_*.deb
(cd "$build" && cpack -G DEB >&2)
package=$(ls "$build"/deckslab_*.deb)
mkdir -p "$outdir"
[ "$outdir" = "$build" ] || cp "$package" "$outdir/"
echo "$outdir/$(basename "$package")"
