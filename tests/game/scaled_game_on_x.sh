#!/usr/bin/env bash
# The game on a large virtual screen: it opens at 1600 x 1200 with its picture exactly doubled (the same board
# drawn at 1x on the headless desktop, blown up by pixel repetition, is the 2x window bit for bit; the 800 x 600
# window of a small screen is game_on_x's business); F11 fills the screen keeping 4:3 with bars at the sides, the
# picture 2.67 times as large and filtered, exactly the headless picture scaled by the game's scaler (hexscale);
# clicks at the scaled positions there pick a shooter and fire where the model says the shot lands, and the
# picture the shot changed part by part is the one the whole picture scaled afresh gives; F11 brings the doubled
# window back; and on an X desktop at 125 % the window is 1000 x 750, the picture scaled there by the game's
# scaler.
# Usage: scaled_game_on_x.sh <hexorbia> <hexplay> <hexdat> <hexscale> <data folder>
set -euo pipefail
game=$1 hexplay=$2 hexdat=$3 hexscale=$4 data=$5

source "$(dirname "$0")/../x_window_prelude.sh"
command -v openbox >/dev/null || { echo "FAILED: openbox is missing (scripts/install-deps installs it)"; exit 1; }

# One saved game for both runs, so that the headless 1x picture and the window show the same board.
source "$(dirname "$0")/prepared_shot.sh"
export XDG_DATA_HOME=$work/xdg
mkdir -p "$XDG_DATA_HOME/hexorbia"
prepare_shot
# Game pixels in the full screen of 2560 x 1600: the picture 2133 x 1600 from x = 213, the centre of the game pixel.
full() { echo $((213 + (2 * $1 + 1) * 2133 / 1600)) $(((2 * $2 + 1) * 1600 / 1200)); }
read -r fx fy < <(full "$sx" "$sy")
read -r ax ay < <(full 380 250)

cat >"$work/run.sh" <<'INNER'
set -euo pipefail
source "$X_WINDOW_WAIT"
game=$1 work=$2 fx=$3 fy=$4 ax=$5 ay=$6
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
xdotool key F11
await_size 2560x1600
sleep 0.3
size >"$work/size-full.txt"
grab "$work/screen-full.png"
# The shooter and the aim at their places in the full screen.
xdotool mousemove --window "$window" "$fx" "$fy" click 1
sleep 0.3
xdotool mousemove --window "$window" "$ax" "$ay" click 1
xdotool mousemove 0 0
sleep 2
# The two pictures after the shot, raw: they are compared byte for byte, and writing PNGs this large is slow.
import -window root -depth 8 "rgb:$work/screen-full-shot.rgb"
xdotool key F11
await_size 1600x1200
size >"$work/size-back.txt"
# Into the full screen again: the whole picture scaled at once.
xdotool key F11
await_size 2560x1600
sleep 0.3
import -window root -depth 8 "rgb:$work/screen-full-again.rgb"
kill -TERM $pid
ended $pid >/dev/null
INNER

xvfb-run -a -s "-screen 0 2560x1600x24" bash "$work/run.sh" "$game" "$work" "$fx" "$fy" "$ax" "$ay"
cat "$work/out.txt"

fail=0
[ "$(cat "$work/size.txt")" = 1600x1200 ] || { echo "FAILED: on 2560x1600 the window is $(cat "$work/size.txt"), not 1600x1200"; fail=1; }
read -r lx ly <"$work/origin.txt"
convert "$work/screen.png" -crop "1600x1200+$lx+$ly" +repage "$work/two.png"
check_doubled "$work/one.png" "$work/two.png" || fail=1
check_full_screen || fail=1
# The full screen is the headless picture as the game's scaler shows it there, pixel for pixel.
"$hexscale" "$work/one.png" 2560 1600 "$work/one-full.png"
same() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
differing=$(same "$work/one-full.png" "$work/screen-full.png")
[ "$differing" = 0 ] || { echo "FAILED: the full screen differs from the headless picture scaled in $differing pixels"; fail=1; }
# The shot changed the full screen around the cell the model named.
convert -size 2560x1600 -depth 8 "rgb:$work/screen-full-shot.rgb" "$work/screen-full-shot.png"
read -r cx cy < <(full $((30 * col - 1 + (row % 2) * 15)) $((26 * row + 15)))
changed=$(compare -metric AE -extract 160x160+$((cx - 80))+$((cy - 80)) "$work/screen-full.png" \
  "$work/screen-full-shot.png" null: 2>&1 || true)
[ "$changed" != 0 ] || {
  echo "FAILED: clicks at full-screen positions fired no shot to cell $col,$row"; fail=1; }
# What the shot changed, scaled part by part, is what scaling the whole picture again gives.
cmp -s "$work/screen-full-shot.rgb" "$work/screen-full-again.rgb" || {
  echo "FAILED: after the shot, the full screen differs from the picture scaled whole"; fail=1; }

# An X desktop at 125 % (Xft.dpi 120, as desktops set it) on a full-HD screen: the window takes that scale, 1000 x
# 750, with the picture filtered once by the game's scaler.
cat >"$work/run-dpi.sh" <<'INNER'
set -euo pipefail
source "$X_WINDOW_WAIT"
game=$1 work=$2
cp "$work/saved.dat" "$XDG_DATA_HOME/hexorbia/hexorbia.dat"
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t120\n')"
"$game" >"$work/out-dpi.txt" 2>&1 &
pid=$!
await_window '^Hexorbia$' 60
xdotool key space
for i in $(seq 1 100); do xwininfo -id "$window" | grep -q 'Width: 1000' && break; sleep 0.1; done
xdotool mousemove 0 0
sleep 4
import -window root "$work/screen-dpi.png"
xwininfo -id "$window" | sed -n 's/.*Absolute upper-left X: *\([0-9-]*\)/\1/p;s/.*Absolute upper-left Y: *\([0-9-]*\)/\1/p;s/.*Width: \([0-9]*\)/\1/p;s/.*Height: \([0-9]*\)/\1/p' \
  | paste -sd ' ' >"$work/place-dpi.txt"
kill -TERM $pid
ended $pid >/dev/null
INNER
# (-noreset: the root window's resources must outlive the program that set them.)
xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" bash "$work/run-dpi.sh" "$game" "$work"
read -r lx ly width height <"$work/place-dpi.txt"
if [ "${width}x$height" != 1000x750 ]; then
  echo "FAILED: at Xft.dpi 120 the window is ${width}x$height, not 1000x750"; cat "$work/out-dpi.txt"; fail=1
else
  "$hexscale" "$work/one.png" 1000 750 "$work/one-125.png"
  convert "$work/screen-dpi.png" -crop "1000x750+$lx+$ly" +repage "$work/window-125.png"
  differing=$(same "$work/one-125.png" "$work/window-125.png")
  [ "$differing" = 0 ] || { echo "FAILED: at 125 % the window differs from the picture scaled in $differing pixels"; fail=1; }
fi

mkdir -p review/scaled-game
cp "$work/two.png" "$work/screen-full.png" "$work/screen-full-shot.png" "$work/window-125.png" review/scaled-game/
exit $fail
