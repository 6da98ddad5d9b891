#!/usr/bin/env bash
# Installs what building, running and testing deckslab needs on Debian.
# Skips apt entirely when everything is already there.
#   scripts/install-deps.sh       the desktop program, its tests and fuzzing
#   scripts/install-deps.sh web   the browser edition too: emscripten, and
#                                 node, npm and chromium for its tests
set -euo pipefail

packages=(
  build-essential cmake ninja-build
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-svg-dev
  libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev
  fonts-liberation fonts-wqy-microhei
  xvfb xauth xdg-utils
  time
  qt6-translations-l10n
  dpkg-dev file lintian appstream
  poppler-utils
  librsvg2-bin
)
if [ "${1:-}" = web ]; then
  packages+=(emscripten nodejs chromium)
  # npm comes with some builds of node; Debian's own node needs the package.
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
# Another installation (an update running in the background, a second
# terminal) may hold the package lock: wait for it, up to ten minutes, rather
# than fail at once.
lock_wait=(-o DPkg::Lock::Timeout=600)
$sudo apt-get "${lock_wait[@]}" update
$sudo apt-get "${lock_wait[@]}" install -y --no-install-recommends "${missing[@]}"
