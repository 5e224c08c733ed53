#!/usr/bin/env bash
# The real program in a virtual X server: an 800 x 600 window; a click fires and the picture changes where the
# model says the shot lands; SIGTERM ends it with status 0 and the game saved, so the next start shows the same
# board; with autosave, kill -9 after a completed move loses nothing of it.
# Usage: game_on_x.sh <hexorbia> <hexplay> <hexdat> <data folder>
set -euo pipefail
game=$1 hexplay=$2 hexdat=$3 data=$4

source "$(dirname "$0")/../x_window_prelude.sh"

export XDG_DATA_HOME=$work/xdg
settings=$XDG_DATA_HOME/hexorbia/hexorbia.dat
mkdir -p "$(dirname "$settings")"
printf 'Game = {\n\tOptions = {\n\t\tAutosave=1\n\t}\n\tScores = {\n\t\tTable=""\n\t}\n}\n' >"$work/options.txt"
"$hexdat" encipher --key settings "$work/options.txt" "$settings"

cat >"$work/run.sh" <<'INNER'
set -euo pipefail
source "$X_WINDOW_WAIT"
game=$1 hexplay=$2 data=$3 work=$4 settings=$5
log() { echo "$*" >>"$work/log.txt"; }
start() {
  "$game" >>"$work/out.txt" 2>&1 &
  pid=$!
  await_window '^Hexorbia$' 60
  await_board
}
shot() { import -window "$window" "$work/$1.png"; }
click() { xdotool mousemove --window "$window" $1 $2 click 1; sleep 0.3; }
# The board between the shooters, where nothing moves once the spheres have settled.
crop() { convert "$work/$1.png" -crop 410x480+140+60 +repage "$work/$1-board.png"; }
same() { crop $1; crop $2; [ "$(compare -metric AE "$work/$1-board.png" "$work/$2-board.png" null: 2>&1 || true)" = 0 ]; }
# Where the model says a shot of the game saved in the settings file lands: "lands COL ROW" and the shooter.
predict() {
  cp "$settings" "$work/copy.dat"
  printf '2500 state %s/state.txt\n2500 predict %d %d %s/predict.txt\n2600 close\n' "$work" $1 $2 "$work" >"$work/p.txt"
  "$hexplay" --data "$data" --settings "$work/copy.dat" "$work/p.txt"
  read -r _ col row <"$work/predict.txt"
  shooter=$(awk '$1 == "shooter" { print $2 }' "$work/state.txt")
  read -r sx sy < <(awk -v s="shooter$shooter" '$1 == s { print $9, $10 }' "$work/state.txt")
}

start
xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }' >"$work/size.txt"
shot s0
click 344 595
click 300 330
sleep 4
shot s1
crop s0; crop s1
compare -metric AE "$work/s0-board.png" "$work/s1-board.png" null: 2>"$work/first-shot.txt" || true
kill -TERM $pid
ended $pid 150 >"$work/term.txt"

predict 380 250
log "second shot from shooter $shooter at $sx,$sy lands in $col,$row"
start
shot r0
same s1 r0 && echo same >"$work/restart.txt" || echo different >"$work/restart.txt"
click $sx $sy
click 380 250
sleep 4
shot r1
# The picture changed around the cell the model named.
cx=$(( 30 * col - 1 + (row % 2) * 15 )); cy=$(( 26 * row + 15 ))
for f in r0 r1; do convert "$work/$f.png" -crop 90x90+$((cx - 45))+$((cy - 45)) +repage "$work/$f-cell.png"; done
compare -metric AE "$work/r0-cell.png" "$work/r1-cell.png" null: 2>"$work/second-shot.txt" || true
kill -KILL $pid
wait $pid 2>/dev/null || true

start
shot k0
same r1 k0 && echo same >"$work/killed.txt" || echo different >"$work/killed.txt"
kill -TERM $pid
ended $pid 150 >"$work/term2.txt"
INNER

xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/run.sh" "$game" "$hexplay" "$data" "$work" "$settings"

cat "$work/log.txt" "$work/out.txt" 2>/dev/null || true
fail=0
[ "$(cat "$work/size.txt")" = 800x600 ] || { echo "FAILED: the window is $(cat "$work/size.txt"), not 800x600"; fail=1; }
[ "$(cat "$work/first-shot.txt")" != 0 ] || { echo "FAILED: the first click on the board changed nothing"; fail=1; }
[ "$(cat "$work/term.txt")" = 0 ] || { echo "FAILED: SIGTERM ended the game with status $(cat "$work/term.txt")"; fail=1; }
[ "$(cat "$work/restart.txt")" = same ] || { echo "FAILED: the next start shows another board"; fail=1; }
[ "$(cat "$work/second-shot.txt")" != 0 ] || { echo "FAILED: the picture did not change where the model said"; fail=1; }
[ "$(cat "$work/killed.txt")" = same ] || { echo "FAILED: after kill -9 the board of the last move is lost"; fail=1; }
[ "$(cat "$work/term2.txt")" = 0 ] || { echo "FAILED: the second SIGTERM ended with $(cat "$work/term2.txt")"; fail=1; }
exit $fail
