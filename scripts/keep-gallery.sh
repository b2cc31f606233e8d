#!/usr/bin/env bash
# Copies chosen pictures the tests rendered (BUILD/gallery/NAME.png) into the committed
# gallery/ of the checkout, for people to look at. The tests never write there themselves.
#
# Usage: scripts/keep-gallery.sh BUILD_DIR NAME...   (NAME with or without .png; a shell
#        pattern such as 'walk-*' picks several)
set -euo pipefail
build=${1:?usage: scripts/keep-gallery.sh BUILD_DIR NAME...}
shift
[ $# -gt 0 ] || { echo "usage: scripts/keep-gallery.sh BUILD_DIR NAME..." >&2; exit 2; }
src="$build/gallery"
dest="$(cd "$(dirname "$0")/.." && pwd)/gallery"
[ -d "$src" ] || { echo "no pictures in $src (run the tests first)" >&2; exit 1; }
mkdir -p "$dest"
status=0
for name in "$@"; do
  name=${name%.png}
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
    cp -- "$picture" "$dest/"
    echo "kept $(basename "$picture")"
  done
done
exit $status
