#!/bin/sh
# Installs the build into a temporary prefix and checks what a desktop finds there.
#   check_install.sh CMAKE BUILD_DIR VERSION APP_ID SOURCE_DIR
# Exits 77 (skipped) when desktop-file-validate or appstreamcli is missing, after the layout checks.
set -eu
cmake=$1 build=$2 version=$3 app_id=$4 source=$5

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

# Mode 0711: other users may run the programs but not read them, which keeps them not dumpable
# from exec (the race check process_race_check shows what that closes).
for program in keypane keypane-cli; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not installed"
  mode=$(stat -c %a "$prefix/bin/$program" 2>/dev/null || true)
  [ "$mode" = 711 ] || fail "bin/$program is installed with mode $mode, not 711"
done
for file in share/applications/keypane.desktop \
            share/icons/hicolor/scalable/apps/keypane.svg \
            "share/metainfo/$app_id.metainfo.xml" \
            share/man/man1/keypane.1.gz share/man/man1/keypane-cli.1.gz \
            share/bash-completion/completions/keypane-cli \
            share/doc/keypane/copyright share/doc/keypane/changelog.gz; do
  [ -s "$prefix/$file" ] || fail "$file is not installed"
done

# The manual pages render without a complaint from man or groff, and the CLI's page explains
# every option its --help's synopsis names.
for page in keypane keypane-cli; do
  file="$prefix/share/man/man1/$page.1.gz"
  [ -s "$file" ] || continue
  gzip -dc "$file" | grep -q "^\.TH $(echo "$page" | tr a-z A-Z) 1 .*\"keypane $version\"" ||
    fail "$page.1 names no version $version in its title line"
  if command -v man >/dev/null 2>&1; then
    complaints=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$file" 2>&1 >/dev/null)
    [ -z "$complaints" ] || fail "$page.1: $complaints"
  fi
done
for option in $("$prefix/bin/keypane-cli" --help | grep '^ *keypane-cli ' | grep -o -- '--[a-z][a-z-]*' | sort -u); do
  gzip -dc "$prefix/share/man/man1/keypane-cli.1.gz" | grep -q -- "$(echo "$option" | sed 's/-/\\\\-/g')" ||
    fail "keypane-cli.1 does not mention $option"
done
# So does keypane's page for every option its --help names (its own and Qt's), and both --help
# texts fit a terminal of 80 columns, as the manual pages do.
for option in $("$prefix/bin/keypane" --help | grep -o -- '\(^\| \)--*[a-z][a-z-]*' | sort -u); do
  gzip -dc "$prefix/share/man/man1/keypane.1.gz" | grep -q -- "$(echo "$option" | sed 's/-/\\\\-/g')" ||
    fail "keypane.1 does not mention $option"
done
for program in keypane keypane-cli; do
  wide=$("$prefix/bin/$program" --help | awk 'length($0) > 80')
  [ -z "$wide" ] || fail "$program --help has lines over 80 columns:
$wide"
done
gzip -dc "$prefix/share/doc/keypane/changelog.gz" | head -n 1 | grep -q "^keypane ($version) " ||
  fail "the changelog's latest entry is not $version"

# The installed keypane answers without a display.
shown=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/keypane" --version) ||
  fail "keypane --version failed"
[ "$shown" = "keypane $version" ] || fail "keypane --version says '$shown', expected $version"

# The completion loads in a plain bash and completes commands, options and files.
if command -v bash >/dev/null 2>&1; then
  : >"$prefix/rune.txt"
  completed=$(cd "$prefix" && bash -c '
    . share/bash-completion/completions/keypane-cli || exit 1
    complete -p keypane-cli >/dev/null || exit 1
    try() { COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _keypane_cli; echo "${COMPREPLY[*]}"; }
    try keypane-cli gr
    try keypane-cli decrypt --rune-
    try keypane-cli encrypt --rune-file ru') || fail "the completion does not load"
  [ "$completed" = "grid-text
--rune-file
rune.txt" ] || fail "the completion offers: $completed"
fi

shown=$("$prefix/bin/keypane-cli" --version) || fail "keypane-cli --version failed"
[ "$shown" = "keypane-cli $version" ] || fail "keypane-cli --version says '$shown', expected $version"
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$app_id.metainfo.xml" ||
  fail "the metainfo names no release $version"

# A screenshot the metainfo fetches from this project's resources/screenshots/ is committed there.
grep -q "<screenshot type=\"default\">" "$prefix/share/metainfo/$app_id.metainfo.xml" ||
  fail "the metainfo shows no screenshot"
shot=$(sed -n 's|.*<image[^>]*>.*/\(resources/screenshots/[^<]*\)</image>.*|\1|p' "$prefix/share/metainfo/$app_id.metainfo.xml")
if [ -n "$shot" ] && ! head -c 8 "$source/$shot" 2>/dev/null | grep -q PNG; then
  fail "the metainfo's screenshot $shot is no PNG image in the source tree"
fi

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
