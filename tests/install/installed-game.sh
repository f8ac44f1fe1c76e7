#!/usr/bin/env bash
# Usage: installed-game.sh BUILD_DIR CMAKE
# The installed game must find its data under share/blockpath, win level 1 and leave the
# desktop entry and icon where desktops look for them.
set -euo pipefail
build=$1
cmake=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "installed-game: $*" >&2; exit 1; }
for f in bin/blockpath bin/blockpath-levels bin/blockpath-economy bin/blockpath-files \
         share/blockpath/Map/level1.json share/blockpath/Localization/Localization.json \
         share/applications/blockpath.desktop share/icons/hicolor/scalable/apps/blockpath.svg \
         share/pixmaps/blockpath.png; do
  [ -e "$prefix/$f" ] || fail "missing $f"
done
[ -e "$prefix/data" ] && fail "data must not sit beside bin/ in an install"

cat >"$tmp/play.txt" <<SCRIPT
wait 6
expect-node GamePanel/blockParent
dump $tmp/before.json
solve
wait 3
expect-node SettlementPanel/doubleBtn
SCRIPT
# Run from elsewhere so nothing is found relative to the working directory.
(cd / && "$prefix/bin/blockpath" --headless --save "$tmp/save" --seed 1 --script "$tmp/play.txt") \
  || fail "the installed game exited with $?"
dump=$(tr -d ' \n' <"$tmp/before.json")
case $dump in *'"levelIndex":1,'*) ;; *) fail "level 1 was not loaded: ${dump:0:300}" ;; esac
case $dump in *'"cells":['[0-9]*) ;; *) fail "level 1 has no board (data not found?)" ;; esac
"$prefix/bin/blockpath-levels" validate "$prefix/share/blockpath/Map" >/dev/null || fail "installed levels do not validate"
echo "installed-game: ok"
