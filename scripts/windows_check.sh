#!/usr/bin/env bash
# The Windows check, under wine, in a wine prefix of its own (a temporary folder, removed at the
# end, with its wineserver stopped). Installs what is missing; exits non-zero on any failure, and
# on anything it could not check.
#   windows_check.sh           the whole check: the engine and its tests cross-built for 64-bit
#                              Windows with mingw-w64 into build-windows/ and run; Qt for Windows
#                              built first when it is not cached (scripts/windows_qt.sh, about ten
#                              minutes on two cores); then the whole program, see below
#   windows_check.sh --engine  the engine and its tests alone (no Qt needed)
# The whole program: keypane.exe, keypane-cli.exe and every test cross-built into
# build-windows-gui/ and the tests run under wine through ctest (the widget tests on Qt's windows
# platform on a private Xvfb); then the NSIS installer made with cpack, installed silently, its
# uninstall entry read, the installed program started on a private Xvfb with Qt's windows platform
# until it has painted its window, and uninstalled again, leaving no file, Start-menu entry or
# registry key behind.
set -euo pipefail
source "$(dirname "$0")/setup.sh"

whole=yes
[ "${1:-}" = "--engine" ] && whole=no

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
# No Mono or Gecko: nothing here needs them, and wine would offer to download them. No menu
# builder: it would copy the installer's Start-menu entries into the host's desktop menus (under
# ~/.local and ~/.config), outside the prefix.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -f "$WINEPREFIX.display"
  # Only this prefix's wineserver: WINEPREFIX names it.
  "$wineserver" -k >/dev/null 2>&1 || true
  "$wineserver" -w >/dev/null 2>&1 || true
  rm -rf "$WINEPREFIX" "$WINEPREFIX.log" "$WINEPREFIX.registry-before" "$WINEPREFIX.registry-after"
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

if [ "$whole" = no ]; then
  echo "windows_check: the engine and its tests passed under wine; the program, keypane-cli and" \
    "the installer were not checked (--engine)"
  exit 0
fi

# The whole program needs Qt for Windows, which Debian does not package: scripts/windows_qt.sh
# builds it once from Debian's sources into a cache outside the tree, and later runs find it there.
qt_started=$SECONDS
if ! "$KEYPANE_ROOT/scripts/windows_qt.sh" || ! "$KEYPANE_ROOT/scripts/windows_qt.sh" --check; then
  echo "windows_check: Qt for Windows could not be built, so the program was NOT checked" >&2
  exit 1
fi
qt=$("$KEYPANE_ROOT/scripts/windows_qt.sh" | tail -n 1)
echo "windows_check: Qt for Windows ready in $((SECONDS - qt_started)) s"
keypane_install_packages nsis xvfb xauth fonts-noto-cjk librsvg2-bin icoutils python3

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

# The registry as text, to compare before the install and after the uninstall; without wine's own
# keys (Software\Wine), where wine notes its state as programs run.
registry() {
  local key
  for key in 'HKEY_LOCAL_MACHINE\Software' 'HKEY_CURRENT_USER\Software'; do
    "$wine" reg export "$key" "$WINEPREFIX/registry.reg" /y >/dev/null 2>&1
    iconv -f UTF-16 -t UTF-8 "$WINEPREFIX/registry.reg" | tr -d '\r' |
      awk '/^\[/ { wine = ($0 ~ /^\[HKEY_[A-Z_]*\\Software\\Wine(\\|\])/) } !wine'
  done
  rm -f "$WINEPREFIX/registry.reg"
}
registry >"$WINEPREFIX.registry-before"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavik Code'

timeout 300 "$wine" "$installer" /S
folder=$WINEPREFIX/drive_c/Program\ Files/Tavik\ Code
for file in bin/keypane.exe bin/keypane-cli.exe bin/platforms/qwindows.dll bin/translations/qtbase_zh_CN.qm \
  Uninstall.exe; do
  if [ ! -f "$folder/$file" ]; then
    echo "windows_check: the installer did not install $file" >&2
    exit 1
  fi
done
if ! find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name 'Tavik Code.lnk' | grep -q .; then
  echo "windows_check: the installer made no Start-menu entry" >&2
  exit 1
fi

# The uninstall entry (Settings, Apps): the name, version, publisher and icon.
entry=$("$wine" reg query "$uninstall_key" 2>/dev/null | tr -d '\r' || true)
entry_value() { sed -n "s/^ *$1 *REG_[A-Z_]* *//p" <<<"$entry"; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$gui/CMakeCache.txt")
for expected in "DisplayName=Tavik Code" "DisplayVersion=$version" "Publisher=Tavik Code" \
  'DisplayIcon=C:\Program Files\Tavik Code\bin\keypane.exe' \
  'UninstallString="C:\Program Files\Tavik Code\Uninstall.exe"'; do
  if [ "$(entry_value "${expected%%=*}")" != "${expected#*=}" ]; then
    echo "$entry" >&2
    echo "windows_check: the uninstall entry's ${expected%%=*} is not ${expected#*=}" >&2
    exit 1
  fi
done
echo "windows_check: uninstall entry: $(for v in DisplayName DisplayVersion Publisher DisplayIcon; do
  printf '%s=%s; ' "$v" "$(entry_value $v)"
done)"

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
if find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name 'Tavik Code*' | grep .; then
  echo "windows_check: the uninstaller left the Start-menu entry behind" >&2
  exit 1
fi
registry >"$WINEPREFIX.registry-after"
if ! diff -u "$WINEPREFIX.registry-before" "$WINEPREFIX.registry-after" >&2; then
  echo "windows_check: the registry differs after the uninstall from before the install (above)" >&2
  exit 1
fi
rm -f "$WINEPREFIX.registry-before" "$WINEPREFIX.registry-after"
echo "windows_check: installed, started and uninstalled (no file, Start-menu entry or registry key" \
  "left); the whole program's check took $((SECONDS - gui_started)) s"
if [ "$tests_status" -ne 0 ]; then
  echo "windows_check: some tests failed under wine (above)" >&2
  exit "$tests_status"
fi
echo "windows_check: CHECKED under wine: the engine, keypane.exe, keypane-cli.exe, every test and" \
  "the installer, in $((SECONDS - started)) s"
