#!/bin/bash
# The game as `cmake --install` lays it out: installed under a fresh prefix, moved away from the build, it finds
# its assets and its help page, shows its desktop entry and icon, and plays as the built one does.
# Usage: installed_program.sh BUILD_FOLDER VENDRA_DRIVE OUTPUT_FOLDER
set -euo pipefail
build=$1
drive=$2
output=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/vendra share/applications/vendra3.desktop share/icons/hicolor/256x256/apps/vendra3.png \
    share/vendra3/assets/layouts/CTitleLayer.xml share/vendra3/assets/help/index.html; do
    [ -e "$prefix/$file" ] || { echo "installed program: $file is missing" >&2; exit 1; }
done
grep -q '^Exec=vendra$' "$prefix/share/applications/vendra3.desktop"
exec "$(dirname "$0")/real_program.sh" "$prefix/bin/vendra" "$drive" "$output"
