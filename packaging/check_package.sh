#!/bin/sh
# Makes the Debian package of the build into a temporary folder, as the README's cpack -G DEB
# does, checks what it holds, starts the packaged program on a Wayland desktop without X and
# runs lintian on it.
#   check_package.sh BUILD_DIR VERSION HARDENED
# Exits 77 (skipped) when lintian or weston is missing or the build is not the hardened release
# build, after the other checks.
set -eu
build=$1 version=$2 hardened=$3
with_weston=$(cd "$(dirname "$0")/../tests" && pwd)/with_weston.sh

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

# CPack first brings the build up to date (nothing to do once ctest runs), then installs into
# its own folder below $work.
cpack -G DEB -B "$work" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/keypane_"$version"_*.deb)
echo "package: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB"

dpkg-deb -c "$deb" | awk '{ print $6 }' >"$work/contents"
for file in ./usr/bin/keypane ./usr/bin/keypane-cli \
            ./usr/share/man/man1/keypane.1.gz ./usr/share/man/man1/keypane-cli.1.gz \
            ./usr/share/bash-completion/completions/keypane-cli \
            ./usr/share/doc/keypane/copyright ./usr/share/doc/keypane/changelog.gz; do
  grep -qx "$file" "$work/contents" || fail "the package lacks $file"
done
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
echo "$depends" | grep -q "fonts-noto-cjk | fonts-" || fail "the CJK fonts are not a choice led by fonts-noto-cjk"
# The window system plugins: X11 (qt6-qpa-plugins) and Wayland (qt6-wayland), for desktops of either.
for plugins in qt6-qpa-plugins qt6-wayland; do
  echo "$depends" | tr ',' '\n' | grep -qx " *$plugins" || fail "the package does not depend on $plugins"
done

skipped=""
# The packaged program, unpacked as dpkg would install it, opens its window on weston with no X
# server (the window painted), and ends on SIGTERM as its close box would end it.
dpkg-deb -x "$deb" "$work/root"
cat >"$work/start.sh" <<'START'
KEYPANE_STARTUP_MARKS=1 "$1/root/usr/bin/keypane" >/dev/null 2>"$1/wayland.log" </dev/null &
pid=$!
tries=0
while [ $tries -lt 300 ] && ! grep -q "keypane-startup window-painted" "$1/wayland.log"; do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
  tries=$((tries + 1))
done
kill -TERM "$pid" 2>/dev/null
wait "$pid"
status=$?
grep -q "keypane-startup window-painted" "$1/wayland.log" && [ "$status" -eq 0 ]
START
"$with_weston" sh "$work/start.sh" "$work" >"$work/weston.out" 2>&1 && shown=0 || shown=$?
case $shown in
  0) echo "the packaged keypane opened its window on Wayland without X" ;;
  77) skipped="the start on Wayland ($(grep SKIPPED "$work/weston.out"))" ;;
  *) cat "$work/weston.out" "$work/wayland.log" 2>/dev/null
     fail "the packaged keypane did not open its window on Wayland without X" ;;
esac

if [ "$hardened" != ON ]; then
  skipped="$skipped${skipped:+; }lintian (this build is not the hardened release build)"
elif ! command -v lintian >/dev/null 2>&1; then
  skipped="$skipped${skipped:+; }lintian (not installed; Debian package lintian)"
else
  # Errors and warnings fail; what --pedantic adds is listed for the reader.
  lintian --pedantic --info "$deb" >"$work/lintian.log" 2>&1 || true
  cat "$work/lintian.log"
  grep -E '^[EW]: ' "$work/lintian.log" >/dev/null && fail "lintian reports errors or warnings"
fi

[ "$failed" -eq 0 ] || exit 1
if [ -n "$skipped" ]; then
  echo "SKIPPED: $skipped"
  exit 77
fi
echo "the package is complete and lintian-clean"
