#!/usr/bin/env bash
# The Windows check: cross-builds the cipher engine and its tests for 64-bit Windows with
# mingw-w64 into build-windows/, and runs the test executable under wine in a wine prefix of its
# own (a temporary folder, removed at the end, with its wineserver stopped). Installs what is
# missing. Exits non-zero on any failure; its output ends with GoogleTest's summary.
# The Qt program itself is not checked: Qt for Windows is not packaged in Debian.
set -euo pipefail
source "$(dirname "$0")/setup.sh"

keypane_install_packages cmake make googletest g++-mingw-w64-x86-64 wine64

started=$SECONDS
KEYPANE_TARGETS=cipher_tests keypane_build build-windows \
  -DCMAKE_TOOLCHAIN_FILE="$KEYPANE_ROOT/cmake/mingw-w64-x86_64.cmake" -DKEYPANE_ENGINE_ONLY=ON
exe=$KEYPANE_ROOT/build-windows/tests/cipher/cipher_tests.exe
built=$SECONDS

# Debian's wine64 package keeps its programs in /usr/lib/wine (the wrapper on PATH comes with
# the wine package); wine64 starts the wineserver beside it.
if [ -x /usr/lib/wine/wine64 ]; then
  wine=/usr/lib/wine/wine64
  wineserver=/usr/lib/wine/wineserver
else
  wine=$(command -v wine64 || command -v wine)
  wineserver=$(command -v wineserver)
fi

WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/keypane-wine.XXXXXX")
export WINEPREFIX WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko: nothing here needs them, and wine would offer to download them.
export WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
  # Only this prefix's wineserver: WINEPREFIX names it.
  "$wineserver" -k >/dev/null 2>&1 || true
  "$wineserver" -w >/dev/null 2>&1 || true
  rm -rf "$WINEPREFIX" "$WINEPREFIX.log"
}
trap cleanup EXIT

# A new prefix takes some seconds to set up; its messages (such as the missing 32-bit part of a
# 64-bit-only wine) are noise unless it fails.
if ! timeout 300 "$wine" wineboot --init >"$WINEPREFIX.log" 2>&1; then
  cat "$WINEPREFIX.log" >&2
  rm -f "$WINEPREFIX.log"
  echo "windows_check: setting up the wine prefix failed" >&2
  exit 1
fi
rm -f "$WINEPREFIX.log"
booted=$SECONDS

echo "windows_check: build $((built - started)) s, wine prefix $((booted - built)) s;" \
  "running $(basename "$exe") under $("$wine" --version)"
# The whole executable in one wine start (one start per test through ctest is ~10 times slower).
status=0
timeout 300 "$wine" "$exe" --gtest_color=no || status=$?
exit "$status"
