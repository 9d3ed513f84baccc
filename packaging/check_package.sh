#!/bin/sh
# Makes the Debian package of the build into a temporary folder, as the README's cpack -G DEB
# does, checks what it holds and runs lintian on it.
#   check_package.sh BUILD_DIR VERSION HARDENED
# Exits 77 (skipped) when lintian is missing or the build is not the hardened release build,
# after the other checks.
set -eu
build=$1 version=$2 hardened=$3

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

skipped=""
if [ "$hardened" != ON ]; then
  skipped="lintian (this build is not the hardened release build)"
elif ! command -v lintian >/dev/null 2>&1; then
  skipped="lintian (not installed; Debian package lintian)"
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
