#!/usr/bin/env bash
# The game on a large virtual screen: it opens at 1600 x 1200 with its picture exactly doubled (the same board
# drawn at 1x on the headless desktop, blown up by pixel repetition, is the 2x window bit for bit; the 800 x 600
# window of a small screen is game_on_x's business); clicks at doubled positions pick a shooter
# and fire where the model says the shot lands; F11 fills the screen keeping 4:3 with bars at the sides, and
# F11 again brings the doubled window back.
# Usage: scaled_game_on_x.sh <hexorbia> <hexplay> <hexdat> <data folder>
set -euo pipefail
game=$1 hexplay=$2 hexdat=$3 data=$4

source "$(dirname "$0")/../x_window_prelude.sh"
command -v openbox >/dev/null || { echo "FAILED: openbox is missing (scripts/install-deps installs it)"; exit 1; }

# One saved game for both runs, so that the headless 1x picture and the window show the same board: a move
# played headless with autosave on, seed 1.
export XDG_DATA_HOME=$work/xdg
settings=$XDG_DATA_HOME/hexorbia/hexorbia.dat
mkdir -p "$(dirname "$settings")"
printf 'Game = {\n\tOptions = {\n\t\tAutosave=1\n\t}\n\tScores = {\n\t\tTable=""\n\t}\n}\n' >"$work/options.txt"
"$hexdat" encipher --key settings "$work/options.txt" "$work/saved.dat"
printf '3000 click 344 595\n3200 click 300 330\n9000 close\n' >"$work/first.txt"
"$hexplay" --data "$data" --settings "$work/saved.dat" "$work/first.txt"
# Where the next shot lands: the current shooter (one of the group now to move) fired at (380, 250); and the
# restored game at 1x once its board has faded in.
printf '2500 state %s/state.txt\n2500 predict 380 250 %s/predict.txt\n4000 shot %s/one.png\n4100 close\n' \
  "$work" "$work" "$work" >"$work/p.txt"
cp "$work/saved.dat" "$work/copy.dat"
"$hexplay" --data "$data" --settings "$work/copy.dat" "$work/p.txt"
read -r lands col row <"$work/predict.txt"
[ "$lands" = lands ] || { echo "FAILED: the prepared shot does not land: $lands"; exit 1; }
shooter=$(awk '$1 == "shooter" { print $2 }' "$work/state.txt")
read -r sx sy < <(awk -v s="shooter$shooter" '$1 == s { print $9, $10 }' "$work/state.txt")

cat >"$work/run.sh" <<'INNER'
set -euo pipefail
source "$X_WINDOW_WAIT"
game=$1 work=$2 sx=$3 sy=$4
cp "$work/saved.dat" "$XDG_DATA_HOME/hexorbia/hexorbia.dat"
# Full screen is the window manager's business on X, as on a real desktop.
openbox --sm-disable >/dev/null 2>&1 &
sleep 1
"$game" >"$work/out.txt" 2>&1 &
pid=$!
await_window '^Hexorbia$' 60
size() { xwininfo -id "$window" | sed -n 's/.*Width: \([0-9]*\)/\1/p;s/.*Height: \([0-9]*\)/\1/p' | paste -sd x; }
# Waits (up to 10 s) for the window to take that size.
await_size() { for i in $(seq 1 100); do [ "$(size)" = "$1" ] && break; sleep 0.1; done; }
# A key skips the start-up picture.
xdotool key space
await_size 1600x1200
xdotool mousemove 0 0
# The restored board fades in ring by ring; the next-colour spheres follow after a second.
sleep 4
grab() { import -window root "$1"; }
origin() {
  xwininfo -id "$window" | sed -n 's/.*Absolute upper-left X: *\([0-9-]*\)/\1/p;s/.*Absolute upper-left Y: *\([0-9-]*\)/\1/p' \
    | paste -sd ' '
}
grab "$work/screen.png"
size >"$work/size.txt"
origin >"$work/origin.txt"
# The shooter and the aim in the game's pixels, twice as far into the doubled window.
xdotool mousemove --window "$window" $((2 * sx)) $((2 * sy)) click 1
sleep 0.3
xdotool mousemove --window "$window" 760 500 click 1
xdotool mousemove 0 0
sleep 2
grab "$work/screen-shot.png"
xdotool key F11
await_size 2560x1600
sleep 0.3
size >"$work/size-full.txt"
grab "$work/screen-full.png"
xdotool key F11
await_size 1600x1200
size >"$work/size-back.txt"
kill -TERM $pid
ended $pid >/dev/null
INNER

xvfb-run -a -s "-screen 0 2560x1600x24" bash "$work/run.sh" "$game" "$work" "$sx" "$sy"
cat "$work/out.txt"

fail=0
[ "$(cat "$work/size.txt")" = 1600x1200 ] || { echo "FAILED: on 2560x1600 the window is $(cat "$work/size.txt"), not 1600x1200"; fail=1; }
read -r lx ly <"$work/origin.txt"
convert "$work/screen.png" -crop "1600x1200+$lx+$ly" +repage "$work/two.png"
convert "$work/screen-shot.png" -crop "1600x1200+$lx+$ly" +repage "$work/two-shot.png"
check_doubled "$work/one.png" "$work/two.png" || fail=1
# The shot changed the doubled picture around the cell the model named.
cx=$((2 * (30 * col - 1 + (row % 2) * 15))); cy=$((2 * (26 * row + 15)))
for f in two two-shot; do convert "$work/$f.png" -crop 120x120+$((cx - 60))+$((cy - 60)) +repage "$work/$f-cell.png"; done
changed=$(compare -metric AE "$work/two-cell.png" "$work/two-shot-cell.png" null: 2>&1 || true)
[ "$changed" != 0 ] || { echo "FAILED: clicks at doubled positions fired no shot to cell $col,$row"; fail=1; }
check_full_screen || fail=1
mkdir -p review/scaled-game
cp "$work/two.png" "$work/two-shot.png" "$work/screen-full.png" review/scaled-game/
exit $fail
