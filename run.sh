#!/usr/bin/env bash
# Installs what is missing, builds into build/ and starts the program.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"

keypane_install_packages "${KEYPANE_PACKAGES[@]}"
KEYPANE_TARGETS="keypane keypane-cli" keypane_build build
program="$KEYPANE_ROOT/build/app/keypane"
# A build configured with a web home address shows it through the web view module.
web_home=0
if grep -q '^KEYPANE_HOME_URL:STRING=http' "$KEYPANE_ROOT/build/CMakeCache.txt"; then
  web_home=1
  cmake --build "$KEYPANE_ROOT/build" --parallel "$(nproc)" --target keypane_web
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "keypane is a desktop program and needs a display (no DISPLAY or WAYLAND_DISPLAY is set)."
  echo "To try it without a desktop, run it under a virtual X server:"
  echo "  xvfb-run -a -s '-screen 0 1280x1024x24' $program"
  exit 1
fi
# The web engine's sandbox does not run as root, and this script leaves it on, as the program
# does: as root a web home page says so instead of showing itself. The bundled guide needs no engine.
if [ "$web_home" = 1 ] && [ "$(id -u)" -eq 0 ]; then
  echo "run.sh: keypane runs as root, so its home tab shows a notice instead of the web page (the"
  echo "web engine's sandbox stays on and does not run as root). To see the page, run ./run.sh as an"
  echo "ordinary user (it uses sudo only to install missing packages). The other tabs work as root."
fi
exec "$program" "$@"
