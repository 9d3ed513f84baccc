#!/bin/sh
# SIGTERM, SIGINT and SIGHUP to the running program end it as closing its window does: status 0,
# and no process of it (the web engine's helpers included) left running. A signal ignored at
# start (nohup) stays ignored.
#   check_quit_signals.sh KEYPANE
# Needs QT_QPA_PLATFORM (offscreen) from the environment; setsid gives every run a session of its
# own, so that what is left of it can be found.
set -u
keypane=$1
failed=0

# Processes of session $1 that still run (an exited helper that no one has reaped yet is gone).
alive_in_session() {
  ps -e -o sid=,stat=,pid=,args= | awk -v sid="$1" '$1 == sid && $2 !~ /^Z/'
}

# start ENV-OPTION: starts the program in a session of its own and waits until it is up: when the
# home page is shown (its start-up mark) or a web page's browser has started its helper process.
# A signal that comes earlier is kept for the event loop, so a slow start still ends the same way.
# (A shell's background job starts with SIGINT ignored; env sets the signals as each run needs them.)
marks=$(mktemp)
trap 'rm -f "$marks"' EXIT
start() {
  : >"$marks"
  setsid env "$1" KEYPANE_STARTUP_MARKS=1 "$keypane" >/dev/null 2>"$marks" &
  pid=$!
  tries=0
  while [ $tries -lt 300 ] && ! grep -q "^keypane-startup home-" "$marks" &&
    ! alive_in_session "$pid" | grep -q QtWebEngineProcess; do
    sleep 0.1
    tries=$((tries + 1))
  done
}

start --ignore-signal=HUP
kill -HUP "$pid"
sleep 1
if kill -0 "$pid" 2>/dev/null; then
  echo "ok   SIGHUP ignored at start: still running"
else
  echo "FAIL SIGHUP ignored at start: the program ended"
  failed=1
fi
kill -TERM "$pid"
wait "$pid"

for signal in TERM INT HUP; do
  start --default-signal=INT,HUP,TERM
  kill -"$signal" "$pid"
  wait "$pid"
  status=$?
  if [ "$status" -ne 0 ]; then
    echo "FAIL SIG$signal: status $status, expected 0"
    failed=1
    continue
  fi
  tries=0
  while [ $tries -lt 100 ] && [ -n "$(alive_in_session "$pid")" ]; do
    sleep 0.1
    tries=$((tries + 1))
  done
  left=$(alive_in_session "$pid")
  if [ -n "$left" ]; then
    echo "FAIL SIG$signal: still running after the program ended:"
    echo "$left"
    failed=1
    pkill -KILL -s "$pid" 2>/dev/null
  else
    echo "ok   SIG$signal: status 0, nothing left running"
  fi
done
exit "$failed"
