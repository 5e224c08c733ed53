#!/usr/bin/env bash
# The game plays with the keyboard alone: the real program in a virtual X server, driven only by `xdotool key`,
# picks a shooter, turns its aim and fires; the settings file then holds the finished move (autosave on). The
# same board played with the mouse is not needed: a saved game exists only once a move has been completed.
# The window after the shot goes to <review folder>/keys-on-x.png.
# Usage: keys_on_x.sh <hexorbia> <hexdat> <review folder>
set -euo pipefail
game=$1 hexdat=$2 review=$3

source "$(dirname "$0")/../x_window_prelude.sh"

cat >"$work/run.sh" <<'INNER'
set -euo pipefail
source "$X_WINDOW_WAIT"
game=$1 work=$2 hexdat=$3
export XDG_DATA_HOME=$work/xdg
start_autosaved_game "$game" --board 4242
# No pointer over the board: the aim is the keys' alone.
xdotool mousemove 1000 700
# The next shooter, three steps to the left, one fine step back, and fire.
xdotool key --window "$window" --delay 150 Tab Left Left Left shift+Right space
sleep 5
import -window "$window" "$work/after.png"
kill -TERM $pid
ended $pid 150 >"$work/term.txt"
"$hexdat" decipher --key settings "$settings" "$work/settings.txt"
INNER

xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/run.sh" "$game" "$work" "$hexdat"
cat "$work/out.txt" 2>/dev/null || true
mkdir -p "$review" && cp "$work/after.png" "$review/keys-on-x.png" 2>/dev/null || true

fail=0
[ "$(cat "$work/term.txt")" = 0 ] || { echo "FAILED: the program ended with status $(cat "$work/term.txt")"; fail=1; }
grep -q 'saved=1' "$work/settings.txt" || { echo "FAILED: no move was kept: the keys did not fire"; fail=1; }
grep -q 'board=4242' "$work/settings.txt" || { echo "FAILED: the saved game is not the game on board 4242"; fail=1; }
exit $fail
