#!/usr/bin/env bash
# Copies chosen pictures the tests rendered (BUILD/gallery/NAME.png) into the committed
# docs/gallery/ of the checkout, for people to look at. The tests never write there themselves
# (nor do the walks, whose gallery/ below the checkout is ignored).
#
# With --reference, makes the region a test found different or new (BUILD/gallery/
# reference-NAME.png) the reference it compares with from now on (tests/reference/NAME.png):
# only after a person has looked at it.
#
# Usage: scripts/keep-gallery.sh [--reference] BUILD_DIR NAME...   (NAME with or without .png;
#        a shell pattern such as 'walk-*' picks several)
set -euo pipefail
reference=0
if [ "${1:-}" = "--reference" ]; then reference=1; shift; fi
build=${1:?usage: scripts/keep-gallery.sh [--reference] BUILD_DIR NAME...}
shift
[ $# -gt 0 ] || { echo "usage: scripts/keep-gallery.sh [--reference] BUILD_DIR NAME..." >&2; exit 2; }
src="$build/gallery"
root="$(cd "$(dirname "$0")/.." && pwd)"
dest="$root/docs/gallery"
[ $reference -eq 1 ] && dest="$root/tests/reference"
[ -d "$src" ] || { echo "no pictures in $src (run the tests first)" >&2; exit 1; }
mkdir -p "$dest"
status=0
for name in "$@"; do
  name=${name%.png}
  [ $reference -eq 1 ] && name="reference-${name#reference-}"
  case "$name" in */*) echo "a picture's name has no folder: $name" >&2; status=1; continue ;; esac
  matches=()
  for picture in "$src"/$name.png; do
    [ -f "$picture" ] && matches+=("$picture")
  done
  if [ ${#matches[@]} -eq 0 ]; then
    echo "no picture $name.png in $src" >&2
    status=1
    continue
  fi
  for picture in "${matches[@]}"; do
    kept=$(basename "$picture")
    [ $reference -eq 1 ] && kept=${kept#reference-}
    cp -- "$picture" "$dest/$kept"
    echo "kept $kept in ${dest#$root/}"
  done
done
exit $status
