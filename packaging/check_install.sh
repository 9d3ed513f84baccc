#!/bin/sh
# Installs the build into a temporary prefix and checks what a desktop finds there.
#   check_install.sh CMAKE BUILD_DIR VERSION APP_ID
# Exits 77 (skipped) when desktop-file-validate or appstreamcli is missing, after the layout checks.
set -eu
cmake=$1 build=$2 version=$3 app_id=$4

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

for program in keypane keypane-cli; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not installed"
done
for file in share/applications/keypane.desktop \
            share/icons/hicolor/scalable/apps/keypane.svg \
            "share/metainfo/$app_id.metainfo.xml"; do
  [ -s "$prefix/$file" ] || fail "$file is not installed"
done

shown=$("$prefix/bin/keypane-cli" --version) || fail "keypane-cli --version failed"
[ "$shown" = "keypane-cli $version" ] || fail "keypane-cli --version says '$shown', expected $version"
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$app_id.metainfo.xml" ||
  fail "the metainfo names no release $version"

skipped=0
if command -v desktop-file-validate >/dev/null 2>&1; then
  # Hints are advice; warnings and errors make it fail.
  desktop-file-validate "$prefix/share/applications/keypane.desktop" || fail "desktop-file-validate"
else
  echo "desktop-file-validate not found (Debian package desktop-file-utils)"
  skipped=1
fi
if command -v appstreamcli >/dev/null 2>&1; then
  appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" || fail "appstreamcli validate"
  appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli validate-tree"
else
  echo "appstreamcli not found (Debian package appstream)"
  skipped=1
fi

[ "$failed" -eq 0 ] || exit 1
[ "$skipped" -eq 0 ] || exit 77
echo "installed tree is complete and valid"
