#!/usr/bin/env bash
# Builds Qt for 64-bit Windows (qtbase and qtsvg 6.4.2, shared, Release) with Debian's mingw-w64
# from Debian's own source packages, once, into a cache outside the tree:
#   ${KEYPANE_WINDOWS_QT_CACHE:-~/.cache/keypane/qt6-mingw-6.4.2}/prefix
# A later run finds it there and returns at once. Prints the prefix as its last line.
# The build is long (about an hour of CPU): it runs under nice/ionice and prints a progress line
# about once a minute; the full compiler output goes to the log named at the start.
#   scripts/windows_qt.sh            build what is missing
#   scripts/windows_qt.sh --check    exit 0 if the cached Qt is complete, 1 if not; builds nothing
set -euo pipefail
source "$(dirname "$0")/setup.sh"

qt_version=6.4.2
cache=${KEYPANE_WINDOWS_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/keypane/qt6-mingw-$qt_version}
prefix=$cache/prefix
triple=x86_64-w64-mingw32
modules=(qtbase qtsvg translations)

# qtsvg (the SVG icon) is optional: where its source cannot be fetched the program goes without
# the window icon, and a marker says it was skipped (delete it to try again).
module_done() { [ -f "$prefix/.keypane-$1-done" ] || [ -f "$prefix/.keypane-$1-skipped" ]; }
all_done() {
  local m
  for m in "${modules[@]}"; do module_done "$m" || return 1; done
}

if [ "${1:-}" = "--check" ]; then
  all_done
  exit
fi
if all_done; then
  echo "windows_qt: Qt $qt_version for Windows is cached"
  echo "$prefix"
  exit 0
fi

keypane_install_packages cmake ninja-build perl dpkg-dev g++-mingw-w64-x86-64-posix \
  gcc-mingw-w64-x86-64-posix qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-translations-l10n
# The build tools (moc, rcc, uic...) come from the host's Qt, which must be the same version.
host_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
case $host_version in
  "$qt_version"*) ;;
  *)
    echo "windows_qt: the host's Qt is $host_version, not $qt_version" >&2
    exit 1
    ;;
esac

mkdir -p "$cache/logs"
started=$SECONDS
say() { echo "windows_qt: [$(((SECONDS - started) / 60)) min] $*"; }
niced=(nice -n 19)
command -v ionice >/dev/null && niced+=(ionice -c3)

# Debian's source packages through a private sources list: the same archive, suite and signing key
# as the machine's own Debian entries, with Types deb-src; the system's apt set-up is untouched.
fetch_sources() {
  local apt=$cache/apt
  mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/archives/partial" "$cache/src"
  local system=/etc/apt/sources.list.d/debian.sources
  if [ -f "$system" ] && grep -q '^URIs:.*debian' "$system"; then
    sed 's/^Types:.*/Types: deb-src/' "$system" >"$apt/sources.list.d/debian-src.sources"
  else
    cat >"$apt/sources.list.d/debian-src.sources" <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  fi
  : >"$apt/sources.list"
  local opts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache::Archives=$apt/archives" -o "Debug::NoLocking=1" -o "APT::Sandbox::User=root")
  say "fetching Debian's source packages qt6-base and qt6-svg"
  apt-get "${opts[@]}" update -qq
  (cd "$cache/src" && apt-get "${opts[@]}" source --download-only -qq "qt6-base=$host_version")
  local svg_version
  svg_version=$(dpkg-query -W -f='${Version}' qt6-svg-dev)
  if ! (cd "$cache/src" && apt-get "${opts[@]}" source --download-only -qq "qt6-svg=$svg_version"); then
    say "qt6-svg's source could not be fetched: Qt goes without the SVG module"
    mkdir -p "$prefix"
    touch "$prefix/.keypane-qtsvg-skipped"
  fi
  # Debian's +dfsg source drops the Wintab headers the windows platform plugin includes;
  # wine's own copies (package libwine-dev, only unpacked here) serve.
  (cd "$apt" && apt-get download -qq libwine-dev && dpkg-deb -x libwine-dev_*.deb wine)
}

unpack() {
  local name=$1 dsc
  dsc=$(ls "$cache/src/$name"_*.dsc | head -n 1)
  rm -rf "$cache/src/$name"
  dpkg-source --no-check --no-copy -x "$dsc" "$cache/src/$name" >/dev/null
}

toolchain=$cache/mingw-toolchain.cmake
write_toolchain() {
  cat >"$toolchain" <<EOF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER $triple-gcc-posix)
set(CMAKE_CXX_COMPILER $triple-g++-posix)
set(CMAKE_RC_COMPILER $triple-windres)
set(CMAKE_FIND_ROOT_PATH /usr/$triple $prefix)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
EOF
}

# Runs ninja under nice, the whole output into the log; one line a minute (or at each tenth) here.
build_logged() {
  local what=$1 dir=$2 log=$cache/logs/$1-build.log
  say "building $what (log: $log)"
  local status=0
  NINJA_STATUS="[%f/%t] " "${niced[@]}" ninja -C "$dir" -j "$(nproc)" >"$log" 2>&1 &
  local pid=$!
  local last_tenth=-1 last_time=$SECONDS
  while kill -0 "$pid" 2>/dev/null; do
    sleep 10
    local line done total
    line=$(grep -o '^\[[0-9]*/[0-9]*\]' "$log" | tail -n 1 || true)
    [ -n "$line" ] || continue
    done=${line#[}
    done=${done%/*}
    total=${line#*/}
    total=${total%]}
    local tenth=$((done * 10 / total))
    if [ "$tenth" -ne "$last_tenth" ] || [ $((SECONDS - last_time)) -ge 60 ]; then
      say "$what: $done of $total steps ($((done * 100 / total)) %)"
      last_tenth=$tenth
      last_time=$SECONDS
    fi
  done
  wait "$pid" || status=$?
  if [ "$status" -ne 0 ]; then
    grep -n -B2 -A12 -m3 'FAILED\|error:' "$log" >&2 || tail -n 40 "$log" >&2
    echo "windows_qt: building $what failed; the log is $log" >&2
    exit "$status"
  fi
  say "installing $what"
  "${niced[@]}" ninja -C "$dir" install >"$cache/logs/$what-install.log" 2>&1
}

# Wine's wintab.h leans on macros of wine's own windef.h; a prelude gives them for a Unicode build.
wintab_headers() {
  local from=$cache/apt/wine/usr/include/wine/wine/windows to=$1/src/3rdparty/wintab
  mkdir -p "$to"
  cp "$from/pktdef.h" "$to/"
  {
    cat <<'EOF'
/* For building Qt with mingw-w64: what wine's own windef.h would give this header. */
#include <windows.h>
#ifndef API
#define API WINAPI
#endif
#ifndef WINELIB_NAME_AW
#ifdef UNICODE
#define WINELIB_NAME_AW(name) name##W
#else
#define WINELIB_NAME_AW(name) name##A
#endif
#endif
#ifndef DECL_WINELIB_TYPE_AW
#define DECL_WINELIB_TYPE_AW(type) typedef WINELIB_NAME_AW(type) type;
#endif
EOF
    cat "$from/wintab.h"
  } >"$to/wintab.h"
}

# An interrupted build goes on where it stopped: the unpacked source and the configured build stay.
build_qtbase() {
  local src=$cache/src/qt6-base build=$cache/build-qtbase
  [ -f "$src/CMakeLists.txt" ] || unpack qt6-base
  wintab_headers "$src"
  if [ -f "$build/build.ninja" ]; then
    build_logged qtbase "$build"
    finish_qtbase
    return
  fi
  say "configuring qtbase (log: $cache/logs/qtbase-configure.log)"
  # Only what the program and its tests use: Core, Gui, Widgets, Test, the windows platform plugin,
  # the Vista style and the offscreen plugin (the tests' platform; it needs the bundled FreeType). Direct2D stays on: without it qwindows.dll fails to
  # link in 6.4.2. The runtime DLLs of mingw (libstdc++, libgcc, winpthread) go beside Qt's.
  "${niced[@]}" cmake -S "$src" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=ON \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_testlib=ON -DFEATURE_vulkan=OFF \
    -DFEATURE_freetype=ON -DFEATURE_system_freetype=OFF -DFEATURE_fontconfig=OFF \
    -DFEATURE_icu=OFF -DFEATURE_jpeg=OFF \
    -DFEATURE_gif=OFF -DINPUT_opengl=no \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF \
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_direct2d=ON \
    >"$cache/logs/qtbase-configure.log" 2>&1 || {
    tail -n 40 "$cache/logs/qtbase-configure.log" >&2
    echo "windows_qt: configuring qtbase failed" >&2
    exit 1
  }
  build_logged qtbase "$build"
  finish_qtbase
}

finish_qtbase() {
  local runtime
  for runtime in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
    cp "$($triple-g++-posix -print-file-name="$runtime")" "$prefix/bin/"
  done
  touch "$prefix/.keypane-qtbase-done"
}

build_qtsvg() {
  unpack qt6-svg
  local build=$cache/build-qtsvg
  rm -rf "$build"
  say "configuring qtsvg"
  # Qt's own toolchain file of the new prefix (what qt-cmake wraps) chains the mingw one.
  "${niced[@]}" cmake -S "$cache/src/qt6-svg" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/Qt6/qt.toolchain.cmake" -DCMAKE_BUILD_TYPE=Release -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
    >"$cache/logs/qtsvg-configure.log" 2>&1 || {
    tail -n 40 "$cache/logs/qtsvg-configure.log" >&2
    echo "windows_qt: configuring qtsvg failed" >&2
    exit 1
  }
  build_logged qtsvg "$build"
  touch "$prefix/.keypane-qtsvg-done"
}

# Qt's own Chinese texts (edit menus, standard dialogs): Debian's .qm files are the same on every
# platform, so the host's serve; they go where QLibraryInfo looks, the prefix's translations folder.
add_translations() {
  local qm=/usr/share/qt6/translations/qtbase_zh_CN.qm
  mkdir -p "$prefix/translations"
  cp "$qm" "$prefix/translations/"
  touch "$prefix/.keypane-translations-done"
}

say "Qt $qt_version for Windows into $prefix"
if ! ls "$cache/src"/qt6-base_*.orig.tar.* "$cache/apt"/libwine-dev_*.deb >/dev/null 2>&1; then
  fetch_sources
fi
write_toolchain
module_done qtbase || build_qtbase
module_done qtsvg || build_qtsvg
module_done translations || add_translations
rm -rf "$cache/build-qtbase" "$cache/build-qtsvg"
say "done in $((SECONDS - started)) s"
echo "$prefix"
