#!/usr/bin/env bash
# Installs what is missing, builds into build/ and starts the program.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"

keypane_install_packages "${KEYPANE_PACKAGES[@]}"
keypane_build build

program="$KEYPANE_ROOT/build/app/keypane"
if [ ! -x "$program" ]; then
  "$KEYPANE_ROOT/build/cli/keypane-cli" --help
  exit 0
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "keypane is a desktop program and needs a display (no DISPLAY or WAYLAND_DISPLAY is set)."
  echo "To try it without a desktop, run it under a virtual X server:"
  echo "  xvfb-run -a -s '-screen 0 1280x1024x24' $program"
  exit 1
fi
# The web engine's sandbox refuses to run as root.
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
exec "$program" "$@"
