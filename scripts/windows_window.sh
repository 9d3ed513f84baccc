#!/usr/bin/env bash
# Starts the Windows build's window (build-windows-gui/, from ./test.sh --windows) under wine on
# the X display in DISPLAY, with Qt's windows platform plugin, for looking at it by hand:
#   DISPLAY=:105 scripts/windows_window.sh [PROGRAM.exe [ARGUMENTS...]]
# The wine prefix is kept in ~/.cache/keypane/wine-window (WINEPREFIX overrides), made on first
# use with wine's Tahoma as the dialog font (Debian's fonts-wine); the CJK text comes from the
# host's fonts (fonts-noto-cjk), which wine finds by itself. Ends when the program ends.
set -euo pipefail
source "$(dirname "$0")/setup.sh"

: "${DISPLAY:?set DISPLAY to the X display to show the window on}"
keypane_install_packages wine64 fonts-wine fonts-noto-cjk
qt=$("$KEYPANE_ROOT/scripts/windows_qt.sh" | tail -n 1)
program=${1:-$KEYPANE_ROOT/build-windows-gui/app/keypane.exe}
[ $# -gt 0 ] && shift

wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)
export WINEPREFIX=${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/keypane/wine-window}
export WINEARCH=win64 WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
if [ ! -d "$WINEPREFIX/drive_c/windows" ]; then
  mkdir -p "$WINEPREFIX"
  timeout 300 "$wine" wineboot --init >/dev/null 2>&1
fi
# Without Tahoma, Qt takes a serif face for the dialog font and the window grows by its metrics.
for font in /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf; do
  [ -f "$WINEPREFIX/drive_c/windows/Fonts/$(basename "$font")" ] || cp "$font" "$WINEPREFIX/drive_c/windows/Fonts/"
done
WINEPATH=$("$wine" winepath -w "$qt/bin" 2>/dev/null)
export WINEPATH
exec "$wine" "$program" "$@"
