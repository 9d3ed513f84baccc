#!/usr/bin/env bash
# Installs what is missing, builds into build/ and starts the program.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"

keypane_install_packages "${KEYPANE_PACKAGES[@]}"
KEYPANE_TARGETS="keypane keypane-cli" keypane_build build

program="$KEYPANE_ROOT/build/app/keypane"
# The web engine's sandbox refuses to run as root.
sandbox=""
if [ "$(id -u)" -eq 0 ]; then
  export QTWEBENGINE_DISABLE_SANDBOX=1
  sandbox="QTWEBENGINE_DISABLE_SANDBOX=1 "
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "keypane is a desktop program and needs a display (no DISPLAY or WAYLAND_DISPLAY is set)."
  echo "To try it without a desktop, run it under a virtual X server:"
  echo "  ${sandbox}xvfb-run -a -s '-screen 0 1280x1024x24' $program"
  exit 1
fi
exec "$program" "$@"
