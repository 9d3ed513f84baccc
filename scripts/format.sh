#!/usr/bin/env bash
# Formats every C++ source of the tree with the root .clang-format.
#   scripts/format.sh          rewrites the files in place
#   scripts/format.sh --check  changes nothing; lists the files that differ and fails if any do
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
format=${CLANG_FORMAT:-clang-format-14}
# Every C++ file of the checkout (tracked, or new and not ignored), so that no folder is left out;
# outside a git checkout, every one below the root but the build folders.
mapfile -t files < <(cd "$root" && { git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' 2>/dev/null ||
  find . -path './build*' -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print | sed 's#^\./##'; } | sort)
cd "$root"
if [ "${1:-}" = "--check" ]; then
  bad=0
  for f in "${files[@]}"; do
    if ! "$format" --dry-run -Werror "$f" >/dev/null 2>&1; then
      echo "not formatted: $f"
      bad=1
    fi
  done
  exit $bad
fi
"$format" -i "${files[@]}"
