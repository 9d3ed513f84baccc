#!/bin/sh
# Runs a command on a Wayland desktop of its own and no X server for it: a weston on a socket in a
# fresh runtime folder, DISPLAY unset. Exits with the command's status, or 77 (skipped) when weston,
# Qt's Wayland plugin or (with --seat) Xvfb is not installed.
#   with_weston.sh [--seat] COMMAND [ARG...]
# Weston's headless backend has no seat: no keyboard, so no window is ever activated and no widget
# gets the focus. With --seat, weston runs instead on its X11 backend inside a private Xvfb, whose
# keyboard and pointer become weston's seat; the command still sees Wayland alone.
set -u
seat=0
if [ "${1:-}" = --seat ]; then
  seat=1
  shift
fi
if ! command -v weston >/dev/null 2>&1; then
  echo "SKIPPED: weston is not installed (Debian package weston)"
  exit 77
fi
if [ $seat = 1 ] && ! command -v Xvfb >/dev/null 2>&1; then
  echo "SKIPPED: Xvfb is not installed (Debian package xvfb)"
  exit 77
fi
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
if ! ls "$plugins"/platforms/libqwayland-*.so >/dev/null 2>&1; then
  echo "SKIPPED: Qt's Wayland plugin is not installed (Debian package qt6-wayland)"
  exit 77
fi

runtime=$(mktemp -d)
chmod 700 "$runtime"
socket=keypane-test
xvfb=""
weston=""
trap 'kill $weston $xvfb 2>/dev/null; wait $weston $xvfb 2>/dev/null; rm -rf "$runtime"' EXIT

backend=headless-backend.so
if [ $seat = 1 ]; then
  . "$(dirname "$0")/start_xvfb.sh"
  start_xvfb "$runtime" 1700x1300
  backend=x11-backend.so
fi
XDG_RUNTIME_DIR=$runtime weston --no-config --backend=$backend --use-pixman \
  --socket=$socket --width=1600 --height=1200 --idle-time=0 >"$runtime/weston.log" 2>&1 &
weston=$!
tries=0
while [ ! -S "$runtime/$socket" ] && [ $tries -lt 100 ]; do
  sleep 0.1
  tries=$((tries + 1))
done
if [ ! -S "$runtime/$socket" ]; then
  echo "FAIL: weston did not start:"
  cat "$runtime/weston.log"
  exit 1
fi

# Mesa's EGL driver keeps an allocation of its one-time set-up until exit and is unloaded then,
# which LeakSanitizer reports from a module it can no longer name. A sanitizer build unwinds
# allocations fully here, so that scripts/lsan.supp can name the driver's caller.
if [ -n "${ASAN_OPTIONS:-}" ]; then
  export ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"
fi
env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=$socket "$@"
