#!/usr/bin/env bash
# Installs what is missing, builds into build/ and runs every test through ctest.
#   ./test.sh             the ordinary build
#   ./test.sh --sanitize  the whole suite again, built with AddressSanitizer and
#                         UndefinedBehaviorSanitizer into build-sanitize/; any finding fails
#   ./test.sh --web       the whole suite again, on a build whose home page is a web address (on
#                         loopback, served by the check) into build-web/: among it, the program
#                         with the web view module started as an ordinary user, the renderer in its
#                         own sandbox namespaces, and its package's programs watched by a process
#                         of the same user as they start
#   ./test.sh --screen-reader  the program (build/) used by keyboard alone while Orca listens, as
#                         an ordinary user on a private Xvfb: what Orca says is checked
#                         (tests/screen_reader/orca_walk.sh)
#   ./test.sh --windows   the Windows build under wine (scripts/windows_check.sh): the engine and
#                         its tests, then Qt for Windows (built once into a cache when missing),
#                         the whole program, its tests and its installer; fails if any of it could
#                         not be checked
#   ./test.sh --windows-engine  the engine and its tests alone under wine (no Qt needed)
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"

if [ "${1:-}" = "--windows" ]; then
  exec "$KEYPANE_ROOT/scripts/windows_check.sh"
fi
if [ "${1:-}" = "--windows-engine" ]; then
  exec "$KEYPANE_ROOT/scripts/windows_check.sh" --engine
fi

keypane_install_packages "${KEYPANE_PACKAGES[@]}"
if [ "${1:-}" = "--screen-reader" ]; then
  keypane_install_packages "${KEYPANE_SCREEN_READER_PACKAGES[@]}"
  KEYPANE_TARGETS=keypane keypane_build build
  exec "$KEYPANE_ROOT/tests/screen_reader/orca_walk.sh" "$KEYPANE_ROOT/build/app/keypane"
elif [ "${1:-}" = "--web" ]; then
  dir=build-web
  keypane_build "$dir" -DKEYPANE_HOME_URL=http://127.0.0.1:38719/actions.html -DKEYPANE_BUILD_BENCH=OFF
elif [ "${1:-}" = "--sanitize" ]; then
  dir=build-sanitize
  keypane_build "$dir" -DKEYPANE_SANITIZE=address,undefined -DKEYPANE_BUILD_BENCH=OFF
  export ASAN_OPTIONS=halt_on_error=1:abort_on_error=0:detect_leaks=1:strict_string_checks=1
  export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
  export LSAN_OPTIONS="suppressions=$KEYPANE_ROOT/scripts/lsan.supp:print_suppressions=0"
else
  dir=build
  keypane_build "$dir"
fi
cd "$KEYPANE_ROOT/$dir"
ctest --output-on-failure --parallel "$(nproc)"
