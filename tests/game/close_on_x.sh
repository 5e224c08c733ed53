#!/usr/bin/env bash
# The real program in a virtual X server with a window manager: the window manager's close (Alt+F4) asks the exit
# question instead of closing, Escape answers no and the game goes on, Enter answers yes and the program ends with
# status 0; Escape brings a full screen back to the window and only that: the dialog on show stays open until the
# next Escape.
# Usage: close_on_x.sh <hexorbia> <picker x> <picker y>
set -euo pipefail
game=$1 pickx=$2 picky=$3

source "$(dirname "$0")/../x_window_prelude.sh"
command -v openbox >/dev/null || { echo "FAILED: openbox is missing (scripts/install-deps installs it)"; exit 1; }
export XDG_DATA_HOME=$work/xdg

# Every step runs whatever the one before did (no -e): the log says what went otherwise.
cat >"$work/run.sh" <<'INNER'
set -uo pipefail
source "$X_WINDOW_WAIT"
game=$1 work=$2 pickx=$3 picky=$4
log() { echo "$*" >>"$work/log.txt"; }
# Alt+F4 and full screen are the window manager's business on X, as on a real desktop.
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
sleep 1
"$game" >"$work/out.txt" 2>&1 &
pid=$!
await_window '^Hexorbia$' 60
await_board
xdotool mousemove 0 0
size() { xwininfo -id "$window" | sed -n 's/.*Width: \([0-9]*\)/\1/p;s/.*Height: \([0-9]*\)/\1/p' | paste -sd x; }
await_size() { for i in $(seq 1 100); do [ "$(size)" = "$1" ] && break; sleep 0.1; done; }
# import waits for ever on a window that has gone.
shot() { timeout 10 import -window "$window" "$work/$1.png"; }
# The board between the shooters (where nothing moves once the spheres have settled, and the dialogs open) in the
# pictures $1 and $2: alike ("same") or not ("different").
alike() {
  local f
  for f in "$1" "$2"; do convert "$work/$f.png" -crop 410x480+140+60 +repage "$work/$f-board.png"; done
  [ "$(compare -metric AE "$work/$1-board.png" "$work/$2-board.png" null: 2>&1 || true)" = 0 ] && echo same ||
    echo different
}
running() { kill -0 $pid 2>/dev/null && echo running || echo ended; }

shot game
xdotool key alt+F4
sleep 1
shot asked
log "asked: $(running) $(alike game asked)"
xdotool key Escape
sleep 1
shot no
log "no: $(running) $(alike game no)"

xdotool mousemove --window "$window" "$pickx" "$picky" click 1
xdotool mousemove 0 0
sleep 1
shot picker
xdotool key F11
await_size 1024x768
log "full: $(size)"
xdotool key Escape
await_size 800x600
sleep 0.5
shot back
log "escape: $(size) $(alike picker back)"
xdotool key Escape
sleep 1
shot closed
log "second escape: $(alike game closed)"

xdotool key alt+F4
sleep 1
xdotool key Return
ended $pid 100 >"$work/yes.txt"
log "yes: $(cat "$work/yes.txt")"
kill $wm
INNER

xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/run.sh" "$game" "$work" "$pickx" "$picky"
cat "$work/out.txt"

expected="asked: running different
no: running same
full: 1024x768
escape: 800x600 same
second escape: same
yes: 0"
if [ "$(cat "$work/log.txt")" != "$expected" ]; then
  echo "FAILED: the close and Escape went otherwise:"
  diff <(echo "$expected") "$work/log.txt" || true
  exit 1
fi
echo "passed: the desktop's close asked, no kept playing, yes ended with 0; Escape left the full screen alone"
