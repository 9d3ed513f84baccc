#!/bin/sh
# Runs a command on a Wayland desktop of its own and no X server: a headless weston on a socket
# in a fresh runtime folder, DISPLAY unset. Exits with the command's status, or 77 (skipped)
# when weston or Qt's Wayland plugin is not installed.
#   with_weston.sh COMMAND [ARG...]
set -u
if ! command -v weston >/dev/null 2>&1; then
  echo "SKIPPED: weston is not installed (Debian package weston)"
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
XDG_RUNTIME_DIR=$runtime weston --no-config --backend=headless-backend.so --use-pixman \
  --socket=$socket --width=1600 --height=1200 --idle-time=0 >"$runtime/weston.log" 2>&1 &
weston=$!
trap 'kill "$weston" 2>/dev/null; wait "$weston" 2>/dev/null; rm -rf "$runtime"' EXIT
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

env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=$socket "$@"
