#!/bin/sh
# The program's command line, answered before any window or display is touched.
#   check_command_line.sh KEYPANE VERSION
# Every row runs without DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM unless it sets one itself:
# Qt would abort there, so a row that reaches Qt fails.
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

# One line, as a terminal or a journal shows it.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$keypane" 2>"$out/stderr" >/dev/null
if [ "$(wc -l <"$out/stderr")" -ne 1 ]; then
  echo "FAIL no_display_one_line:"; cat "$out/stderr"; failed=1
fi

exit "$failed"
