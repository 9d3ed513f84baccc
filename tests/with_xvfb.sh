#!/bin/sh
# Runs a command on an X display of its own: a private Xvfb, DISPLAY set to it, no session bus.
# Exits with the command's status, or 77 (skipped) when Xvfb is not installed.
#   with_xvfb.sh COMMAND [ARG...]
set -u
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "SKIPPED: Xvfb is not installed (Debian package xvfb)"
  exit 77
fi
folder=$(mktemp -d)
xvfb=""
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$folder"' EXIT
# Xvfb writes the number of the display it took on the descriptor it is given.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$folder/display" >"$folder/xvfb.log" 2>&1 &
xvfb=$!
tries=0
while ! grep -q . "$folder/display" 2>/dev/null && [ $tries -lt 100 ]; do
  sleep 0.1
  tries=$((tries + 1))
done
if ! grep -q . "$folder/display" 2>/dev/null; then
  echo "FAIL: Xvfb did not start:"
  cat "$folder/xvfb.log"
  exit 1
fi
DISPLAY=":$(cat "$folder/display")" DBUS_SESSION_BUS_ADDRESS=disabled: "$@"
