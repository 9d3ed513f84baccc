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
# A process started from a file its user may not read is not dumpable from exec, so no other
# process of the user can open its memory before main() closes it. The build tree is the user's
# own and readable to them: an ordinary user gets a copy that its owner may not read (mode 0111),
# in build/run/ beside build/app/, where it finds the web view module the same way. Root reads
# every file, and every process of root may open every other anyway: as root the mode would change
# nothing, and the program starts from the build tree.
if [ "$(id -u)" -ne 0 ]; then
  copy="$KEYPANE_ROOT/build/run/keypane"
  mkdir -p "$KEYPANE_ROOT/build/run"
  rm -f "$copy"
  cp "$program" "$copy"
  chmod 0111 "$copy"
  program=$copy
fi
exec "$program" "$@"
