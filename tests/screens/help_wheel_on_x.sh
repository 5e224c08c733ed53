#!/usr/bin/env bash
# The mouse wheel turns the help's pages in a real window: the real program in a virtual X server, the help opened
# with F1 and turned by wheel clicks of xdotool over it. Two notches towards the player show what two Page Downs
# show, one away goes back a page, and Home comes back to the first; the help after the wheel goes to
# <review folder>/help-wheel-on-x.png.
# Usage: help_wheel_on_x.sh <hexorbia> <review folder>
set -euo pipefail
game=$1 review=$2

source "$(dirname "$0")/../x_window_prelude.sh"

cat >"$work/run.sh" <<'INNER'
set -euo pipefail
source "$X_WINDOW_WAIT"
game=$1 work=$2
export XDG_DATA_HOME=$work/xdg
"$game" >>"$work/out.txt" 2>&1 &
pid=$!
await_window '^Hexorbia$' 60
await_board
# The help screen's frame (screens/layout.h: kHelpFrame), the pointer over its text.
shot() { import -window "$window" -crop 338x529+175+35 +repage "$work/$1.png"; }
xdotool mousemove --window "$window" 344 300
xdotool key --window "$window" F1
sleep 1
shot first
xdotool click 5
sleep 0.3
xdotool click 5
sleep 1
shot wheeled
xdotool click 4
sleep 1
shot back
xdotool key --window "$window" Home
sleep 1
shot home
xdotool key --window "$window" Next Next
sleep 1
shot paged
xdotool key --window "$window" Up
sleep 1
shot paged-back
kill -TERM $pid
ended $pid 150 >"$work/term.txt"
INNER

xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/run.sh" "$game" "$work"
cat "$work/out.txt" 2>/dev/null || true
mkdir -p "$review" && cp "$work/wheeled.png" "$review/help-wheel-on-x.png" 2>/dev/null || true

same() { [ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true)" = 0 ]; }
fail=0
[ "$(cat "$work/term.txt")" = 0 ] || { echo "FAILED: the program ended with status $(cat "$work/term.txt")"; fail=1; }
same first wheeled && { echo "FAILED: two notches of the wheel did not turn the help"; fail=1; }
same wheeled paged || { echo "FAILED: two notches towards the player do not show the page two Page Downs show"; fail=1; }
same back paged-back || { echo "FAILED: a notch away from the player does not go back a page"; fail=1; }
same home first || { echo "FAILED: Home does not come back to the first page"; fail=1; }
exit $fail
