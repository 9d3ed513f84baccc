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
. "$(dirname "$0")/start_xvfb.sh"
start_xvfb "$folder" 1280x1024
DBUS_SESSION_BUS_ADDRESS=disabled: "$@"
