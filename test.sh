#!/usr/bin/env bash
# Installs what is missing, builds into build/ and runs every test through ctest.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"

keypane_install_packages "${KEYPANE_PACKAGES[@]}"
keypane_build build
cd "$KEYPANE_ROOT/build"
ctest --output-on-failure --parallel "$(nproc)"
