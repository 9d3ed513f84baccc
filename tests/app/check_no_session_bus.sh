#!/bin/sh
# Started on an X display with no session bus to be found (DBUS_SESSION_BUS_ADDRESS unset, nothing at
# $XDG_RUNTIME_DIR/bus), the program starts none: D-Bus would run dbus-launch for the display, which
# writes ~/.dbus/session-bus/... and leaves a bus daemon running. Nothing may appear under the fresh
# HOME or the runtime folder, and nothing of the run may be left running in its session.
#   check_no_session_bus.sh KEYPANE
# Skipped (77) without Xvfb, or without dbus-launch (Debian's dbus-x11), which that start needs.
set -u
keypane=$1
command -v Xvfb >/dev/null || { echo "SKIPPED: Xvfb is missing"; exit 77; }
[ -x /usr/bin/dbus-launch ] || { echo "SKIPPED: /usr/bin/dbus-launch (dbus-x11) is missing"; exit 77; }

work=$(mktemp -d)
xvfb=""
pid=""
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wait
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -m 700 "$work/home" "$work/runtime"
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
read -r display <"$work/display"
[ -n "$display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }

alive_in_session() {
  ps -e -o sid=,stat=,pid=,args= | awk -v sid="$1" '$1 == sid && $2 !~ /^Z/'
}

# As root, a web-address build's engine runs only with its sandbox turned off by the user.
sandbox=""
[ "$(id -u)" -eq 0 ] && sandbox="QTWEBENGINE_DISABLE_SANDBOX=1"
setsid env -u DBUS_SESSION_BUS_ADDRESS -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_CONFIG_HOME \
  -u XDG_CACHE_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME $sandbox QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu \
  DISPLAY=":$display" HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" KEYPANE_STARTUP_MARKS=1 \
  "$keypane" >/dev/null 2>"$work/err" &
pid=$!
tries=0
while [ $tries -lt 300 ] && ! grep -q "^keypane-startup home-" "$work/err"; do
  sleep 0.1
  tries=$((tries + 1))
done
grep -q "^keypane-startup home-" "$work/err" || { echo "FAIL: the home page did not come"; cat "$work/err"; exit 1; }
sleep 1
kill -TERM "$pid"
wait "$pid"
status=$?
pid_of_session=$pid
pid=""
tries=0
while [ $tries -lt 100 ] && [ -n "$(alive_in_session "$pid_of_session")" ]; do
  sleep 0.1
  tries=$((tries + 1))
done

failed=0
[ "$status" -eq 0 ] || { echo "FAIL: status $status"; failed=1; }
for folder in home runtime; do
  written=$(cd "$work/$folder" && find . -mindepth 1 | sort)
  if [ -n "$written" ]; then
    echo "FAIL: written under the $folder folder:"
    echo "$written"
    failed=1
  fi
done
left=$(alive_in_session "$pid_of_session")
if [ -n "$left" ]; then
  echo "FAIL: still running after the program ended:"
  echo "$left"
  pkill -KILL -s "$pid_of_session" 2>/dev/null
  failed=1
fi
[ "$failed" -eq 0 ] && echo "ok   no session bus started, nothing written, nothing left running"
grep -v "^keypane-startup " "$work/err" | sed 's/^/  keypane: /'
exit "$failed"
