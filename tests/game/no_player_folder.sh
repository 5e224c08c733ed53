#!/usr/bin/env bash
# Without XDG_DATA_HOME and HOME the game has no folder for the player's files: it says once, at start, that the
# settings, scores and saved game are not kept.
set -uo pipefail
game=${1:?path of hexorbia}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A video driver that does not exist ends the program at its window, once everything before it has been said.
env -i SDL_VIDEODRIVER=none SDL_AUDIODRIVER=dummy "$game" >/dev/null 2>"$work/err"
told=$(grep -c "^Hexorbia: .*are not kept" "$work/err")
if [ "$told" != 1 ]; then
  echo "FAIL: wanted one line saying that nothing is kept, got:"
  cat "$work/err"
  exit 1
fi
