#!/usr/bin/env bash
# Shared set-up of run.sh and test.sh: installs the Debian packages the build needs
# (only those missing), then configures and builds into build/.
set -euo pipefail

# qt6-webengine-dev: only the web view module needs it (a web home address); it is installed so that
# the module and its tests are built and run here and in CI. The default program links none of it.
KEYPANE_PACKAGES=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-svg-dev qt6-webengine-dev libgl-dev qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev clang-format-14
  fonts-noto-cjk xvfb xauth libxcb1-dev qt6-wayland weston
  desktop-file-utils appstream dpkg-dev file lintian
  procps passwd util-linux
  libpulse0
)

# The screen-reader check (./test.sh --screen-reader): Orca speaking through speech-dispatcher and
# espeak-ng, on Xvfb with openbox and a session bus with the accessibility bus, keys from xdotool;
# libatspi's Python bindings for the questions of another AT-SPI client.
KEYPANE_SCREEN_READER_PACKAGES=(
  orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng
  openbox xdotool dbus at-spi2-core python3 python3-gi gir1.2-atspi-2.0
)

keypane_install_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# keypane_build DIR [cmake options...]; builds every target, or those named in KEYPANE_TARGETS.
keypane_build() {
  local dir=$1
  shift
  cmake -S "$KEYPANE_ROOT" -B "$KEYPANE_ROOT/$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  local targets=()
  local target
  for target in ${KEYPANE_TARGETS:-}; do
    targets+=(--target "$target")
  done
  cmake --build "$KEYPANE_ROOT/$dir" --parallel "$(nproc)" "${targets[@]}"
}

KEYPANE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
