#!/usr/bin/env bash
# Builds the Debian package: scripts/package.sh [OUTDIR]
#
# A release build of the window and the command line (no tests, no
# benchmarks) in build-package/, installed under /usr and packed by CPack;
# the .deb is copied into OUTDIR (default build/). The last line printed is
# the package's path.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
outdir=$(realpath -m "${1:-$root/build}")
"$root/scripts/install-deps.sh"

"$root/scripts/build.sh" "$root/build-package" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DDECKSLAB_BUILD_TESTS=OFF -DDECKSLAB_BUILD_BENCHMARKS=OFF
rm -f "$root/build-package"/deckslab_*.deb
(cd "$root/build-package" && cpack -G DEB)
package=$(ls "$root/build-package"/deckslab_*.deb)
mkdir -p "$outdir"
cp "$package" "$outdir/"
echo "$outdir/$(basename "$package")"
