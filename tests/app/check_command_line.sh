#!/bin/sh
# The program's command line, answered before any window or display is touched.
#   check_command_line.sh KEYPANE VERSION
# Every row runs without DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM unless it sets one itself:
# Qt would abort there, so a row that reaches Qt fails (unless it expects the program's own line
# for a window system that will not start). A refusal for want of a display is one line.
set -u
keypane=$1 version=$2

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failed=0

# row NAME STATUS STREAM PATTERN [VAR=VALUE...] -- ARGS...
row() {
  name=$1 want_status=$2 stream=$3 pattern=$4
  shift 4
  settings=""
  while [ "$1" != "--" ]; do
    settings="$settings $1"
    shift
  done
  shift
  # shellcheck disable=SC2086
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM $settings "$keypane" "$@" \
    >"$out/stdout" 2>"$out/stderr" </dev/null
  status=$?
  other=stderr
  [ "$stream" = stderr ] && other=stdout
  if [ "$status" -ne "$want_status" ]; then
    echo "FAIL $name: status $status, expected $want_status"; cat "$out/stderr"; failed=1
  elif ! grep -q -- "$pattern" "$out/$stream"; then
    echo "FAIL $name: $stream lacks '$pattern':"; cat "$out/$stream"; failed=1
  elif [ -s "$out/$other" ]; then
    echo "FAIL $name: unexpected $other:"; cat "$out/$other"; failed=1
  elif [ "$want_status" -eq 1 ] && [ "$(wc -l <"$out/stderr")" -ne 1 ]; then
    echo "FAIL $name: not one line:"; cat "$out/stderr"; failed=1
  else
    echo "ok   $name"
  fi
}

row version              0 stdout "^keypane $version\$"           -- --version
row help                 0 stdout "^Usage: keypane \[OPTION\]"   -- --help
row help_short           0 stdout "^Usage: keypane \[OPTION\]"   -- -h
row help_after_qt_option 0 stdout "^Usage: keypane"              -- -style Fusion --help
row help_with_platform   0 stdout "^Usage: keypane"              QT_QPA_PLATFORM=offscreen -- --help
row unknown_option       2 stderr "unknown option '--bogus'"     -- --bogus
row unknown_with_display 2 stderr "unknown option '-x'"          QT_QPA_PLATFORM=offscreen DISPLAY=:99 -- -x
row stray_argument       2 stderr "unexpected argument 'file.txt'" -- file.txt
row lone_dash            2 stderr "unexpected argument '-'"      -- -
row qt_option_no_value   2 stderr "missing value after '-platform'" -- -platform
row no_display           1 stderr "no display.*xvfb-run -a keypane" --
row empty_display        1 stderr "no display"                   DISPLAY= WAYLAND_DISPLAY= --
row style_is_no_display  1 stderr "no display"                   -- -style Fusion
# A display that is named but does not answer (nothing listens on :299 or in the empty folder).
row x11_unreachable      1 stderr "no X server answers at DISPLAY=:299.*xvfb-run" DISPLAY=:299 --
row x11_option_unreachable 1 stderr "no X server answers at -display :299" -- -display :299
row wayland_unreachable  1 stderr "no Wayland compositor answers at WAYLAND_DISPLAY=none" \
    XDG_RUNTIME_DIR="$out" WAYLAND_DISPLAY=none --
row wayland_without_runtime_dir 1 stderr "XDG_RUNTIME_DIR is not set" -u XDG_RUNTIME_DIR WAYLAND_DISPLAY=w --
row both_unreachable     1 stderr "WAYLAND_DISPLAY=none and no X server answers at DISPLAY=:299" \
    XDG_RUNTIME_DIR="$out" WAYLAND_DISPLAY=none DISPLAY=:299 --
row xcb_chosen_needs_display 1 stderr "cannot open the window: DISPLAY is not set" \
    XDG_RUNTIME_DIR="$out" WAYLAND_DISPLAY=none -- -platform xcb
# A window system other than X11 and Wayland is never refused for want of a display; one whose
# plugin is missing ends with a line of the program's own, not with Qt's abort.
row missing_plugin       1 stderr 'cannot open the window: Could not find the Qt platform plugin "none"' \
    QT_QPA_PLATFORM=none --

# Offscreen needs no display: the window is made, and the program ends on SIGTERM as usual.
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen KEYPANE_STARTUP_MARKS=1 \
  "$keypane" >/dev/null 2>"$out/offscreen" </dev/null &
pid=$!
tries=0
while [ $tries -lt 300 ] && ! grep -q "keypane-startup window-built" "$out/offscreen"; do
  sleep 0.1
  tries=$((tries + 1))
done
kill -TERM "$pid"
wait "$pid"
status=$?
if grep -q "keypane-startup window-built" "$out/offscreen" && [ "$status" -eq 0 ]; then
  echo "ok   offscreen_needs_no_display"
else
  echo "FAIL offscreen_needs_no_display: status $status"; cat "$out/offscreen"; failed=1
fi

exit "$failed"
