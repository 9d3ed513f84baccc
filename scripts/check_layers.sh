#!/usr/bin/env bash
# Keeps the layers apart: every project include of a folder's sources names a folder that lies at
# or below it. The order, from the bottom: cipher (the engine, no Qt), keys, process, accessibility
# (what screen readers are told), dialogs (the dialog layer), the pages (each area on its own; the
# web view module also implements the home page's module interface), then app, the program itself.
# keypane-cli sits on keys and process.
set -u
cd "$(dirname "$0")/.."

declare -A allowed=(
  [cipher]="cipher"
  [keys]="keys cipher"
  [process]="process"
  [accessibility]="accessibility"
  [dialogs]="dialogs accessibility"
  [pages/cipher]="pages/cipher dialogs accessibility keys cipher process"
  [pages/tools]="pages/tools dialogs accessibility keys cipher process"
  [pages/info]="pages/info dialogs accessibility keys cipher process"
  [pages/web]="pages/web pages/info dialogs accessibility process"
  [app]="app pages/cipher pages/tools pages/info dialogs accessibility keys cipher process"
  [cli]="cli keys cipher process"
)

failed=0
for folder in "${!allowed[@]}"; do
  for file in "$folder"/*.h "$folder"/*.cpp; do
    [ -e "$file" ] || continue
    while IFS= read -r included; do
      ok=0
      for layer in ${allowed[$folder]}; do
        case "$included" in "$layer"/*) ok=1 ;; esac
      done
      if [ "$ok" = 0 ]; then
        echo "$file includes \"$included\", which is not below $folder"
        failed=1
      fi
    done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
  done
done
[ "$failed" = 0 ] && echo "every include lies at or below its folder's layer"
exit "$failed"
