#!/usr/bin/env bash
# The Windows check, under wine, in a wine prefix of its own (a temporary folder, removed at the
# end, with its wineserver stopped). Installs what is missing; exits non-zero on any failure.
#   windows_check.sh        the engine and its tests cross-built for 64-bit Windows with mingw-w64
#                           into build-windows/ and run; then, when Qt for Windows is cached
#                           (scripts/windows_qt.sh), the whole program: see below
#   windows_check.sh --gui  the same, building Qt for Windows first when it is not cached
# The whole program: keypane.exe, keypane-cli.exe and every test cross-built into
# build-windows-gui/ and the tests run under wine through ctest (the widget tests on Qt's windows
# platform on a private Xvfb); then the NSIS installer made with cpack, installed silently, the installed program
# started on a private Xvfb with Qt's windows platform until it has painted its window, and
# uninstalled again.
set -euo pipefail
source "$(dirname "$0")/setup.sh"

want_gui=no
[ "${1:-}" = "--gui" ] && want_gui=yes

keypane_install_packages cmake make googletest g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix wine64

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
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -f "$WINEPREFIX.display"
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
timeout 300 "$wine" "$exe" --gtest_color=no

# The whole program needs Qt for Windows, which Debian does not package: scripts/windows_qt.sh
# builds it once from Debian's sources (about an hour of CPU) into a cache outside the tree. Without
# --gui, the whole program is checked when that Qt is there, and skipped with this line when not.
if [ "$want_gui" = no ] && ! "$KEYPANE_ROOT/scripts/windows_qt.sh" --check; then
  echo "windows_check: SKIPPED the program, keypane-cli, the page tests and the installer:" \
    "Qt for Windows is not cached (./test.sh --windows-gui builds it, then checks them)"
  exit 0
fi
qt=$("$KEYPANE_ROOT/scripts/windows_qt.sh" | tail -n 1)
keypane_install_packages nsis xvfb xauth fonts-noto-cjk

gui_started=$SECONDS
keypane_build build-windows-gui \
  -DCMAKE_TOOLCHAIN_FILE="$KEYPANE_ROOT/cmake/mingw-w64-x86_64.cmake" -DKEYPANE_WINDOWS_QT="$qt" \
  -DKEYPANE_BUILD_BENCH=OFF
gui_built=$SECONDS
echo "windows_check: the program and its tests built in $((gui_built - gui_started)) s"

# A private X display for the widget tests and the installed program, large enough for the window
# at 200 % (a window that does not fit its screen scrolls its pages, and the drawing tests want them
# whole).
display_file=$WINEPREFIX.display
Xvfb -displayfd 1 -screen 0 2560x1600x24 -nolisten tcp >"$display_file" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$display_file" ] && break
  sleep 0.1
done
DISPLAY=:$(head -n 1 "$display_file")
export DISPLAY

# Qt's DLLs and the C++ runtime from the Qt folder; Qt finds its plugins beside Qt6Core.dll.
WINEPATH=$("$wine" winepath -w "$qt/bin" 2>/dev/null)
export WINEPATH
# A failing test fails the check at the end; the installer is checked all the same.
tests_status=0
ctest --test-dir "$KEYPANE_ROOT/build-windows-gui" --output-on-failure --timeout 300 || tests_status=$?
tested=$SECONDS
echo "windows_check: the tests under wine in $((tested - gui_built)) s"

# The installer.
gui=$KEYPANE_ROOT/build-windows-gui
(cd "$gui" && cpack -G NSIS -B "$gui/installer" >/dev/null)
installer=$gui/installer/keypane-$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$gui/CMakeCache.txt")-win64.exe
echo "windows_check: installer $(basename "$installer"), $(du -k "$installer" | cut -f1) KiB," \
  "made in $((SECONDS - tested)) s"
unset WINEPATH # the installed program must find everything beside it
timeout 300 "$wine" "$installer" /S
folder=$WINEPREFIX/drive_c/Program\ Files/Tavik\ Code
for file in bin/keypane.exe bin/keypane-cli.exe bin/platforms/qwindows.dll Uninstall.exe; do
  if [ ! -f "$folder/$file" ]; then
    echo "windows_check: the installer did not install $file" >&2
    exit 1
  fi
done
if ! find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name 'Tavik Code.lnk' | grep -q .; then
  echo "windows_check: the installer made no Start-menu entry" >&2
  exit 1
fi

# The installed programs run: the CLI encrypts, and the window paints on a private X display with
# Qt's windows platform plugin (the one the installer carries).
printf 1 >"$WINEPREFIX/rune.txt"
if ! echo 'Tavik' | timeout 120 "$wine" "$folder/bin/keypane-cli.exe" encrypt \
  --rune-file="$(cd "$WINEPREFIX" && "$wine" winepath -w rune.txt 2>/dev/null)" >/dev/null; then
  echo "windows_check: the installed keypane-cli.exe did not encrypt" >&2
  exit 1
fi
marks=$WINEPREFIX.marks
KEYPANE_STARTUP_MARKS=1 timeout 120 "$wine" "$folder/bin/keypane.exe" 2>"$marks" &
program=$!
for _ in $(seq 600); do
  grep -q '^keypane-startup window-painted' "$marks" && break
  kill -0 "$program" 2>/dev/null || break
  sleep 0.1
done
if ! grep -q '^keypane-startup window-painted' "$marks"; then
  cat "$marks" >&2
  echo "windows_check: the installed keypane.exe did not paint its window" >&2
  exit 1
fi
"$wineserver" -k >/dev/null 2>&1 || true
wait "$program" 2>/dev/null || true
rm -f "$marks"
echo "windows_check: the installed keypane.exe painted its window"

timeout 300 "$wine" "$folder/Uninstall.exe" /S
for _ in $(seq 100); do # the uninstaller finishes in a copy of itself
  [ -e "$folder" ] || break
  sleep 0.2
done
if [ -e "$folder" ]; then
  find "$folder" >&2
  echo "windows_check: the uninstaller left files behind" >&2
  exit 1
fi
echo "windows_check: installed, started and uninstalled; the whole program's check took" \
  "$((SECONDS - gui_started)) s"
if [ "$tests_status" -ne 0 ]; then
  echo "windows_check: some tests failed under wine (above)" >&2
fi
exit "$tests_status"
