#!/usr/bin/env bash
# Hovers, presses and releases the generated button and check box files in the clip viewer's real window on a
# virtual X server: the pictures change in the window, a completed click and a toggle are reported, a press
# that leaves the button before the release is not a click, and a round button's corner is not the button.
# Usage: clip_buttons_on_x.sh <viewer program> <generated data directory>
set -euo pipefail
viewer=$1
data=$2

source "$(dirname "$0")/../x_window_prelude.sh"
for n in 0 6 9; do cp "$data/clp/but$n.clp" "$work/clp/"; done

cat >"$work/run.sh" <<'INNER'
set -euo pipefail
source "$X_WINDOW_WAIT"
viewer=$1 work=$2
"$viewer" "$work/clp" >"$work/out.txt" 2>"$work/err.txt" &
pid=$!
await_window "Hexorbia clip viewer"
# The viewer tells where it placed each control: "button but0.clp at 8,8 size 100x25".
for i in $(seq 1 100); do grep -q "but9.clp at" "$work/out.txt" && break; sleep 0.1; done
place() { sed -n "s/.* $1 at \([0-9]*\),\([0-9]*\) size \([0-9]*\)x\([0-9]*\)/\1 \2 \3 \4/p" "$work/out.txt"; }
read -r bx by bw bh < <(place but0.clp)
read -r cx cy cw ch < <(place but6.clp)
read -r rx ry rw rh < <(place but9.clp)
# A fingerprint of the pixels of one control's box in the window, once the picture has settled.
shot() {
  sleep 0.3
  import -window "$window" "$work/shot.png"
  convert "$work/shot.png" -crop "$3x$4+$1+$2" +repage -format %# info:
}
move() { xdotool mousemove --window "$window" "$1" "$2"; }
move 400 400
normal=$(shot $bx $by $bw $bh)
move $((bx + bw / 2)) $((by + bh / 2))
hover=$(shot $bx $by $bw $bh)
xdotool mousedown 1
pressed=$(shot $bx $by $bw $bh)
xdotool mouseup 1
released=$(shot $bx $by $bw $bh)
echo "$normal $hover $pressed $released" >"$work/button.txt"
# Pressed on the button, released beside it: no click.
xdotool mousedown 1
move 400 400
xdotool mouseup 1
sleep 0.2

unchecked=$(shot $cx $cy $cw $ch)
move $((cx + cw / 2)) $((cy + ch / 2))
xdotool click 1
checked=$(shot $cx $cy $cw $ch)
move 400 400
away=$(shot $cx $cy $cw $ch)
echo "$unchecked $checked $away" >"$work/box.txt"

# The round button's top-left corner lies in its box but outside its picture; its centre is the button.
move $((rx + 1)) $((ry + 1))
xdotool click 1
sleep 0.2
move $((rx + rw / 2)) $((ry + rh / 2))
xdotool click 1
sleep 0.3
xdotool key --clearmodifiers Escape
ended $pid >"$work/status.txt"
INNER

xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/run.sh" "$viewer" "$work"

echo "viewer output:"; cat "$work/out.txt"; cat "$work/err.txt"
fail=0
read -r normal hover pressed released <"$work/button.txt"
[ "$normal" != "$hover" ] || { echo "FAILED: the button shows no hover picture"; fail=1; }
[ "$hover" != "$pressed" ] && [ "$normal" != "$pressed" ] || { echo "FAILED: the button shows no pressed picture"; fail=1; }
[ "$released" = "$hover" ] || { echo "FAILED: after the click the button does not show its hover picture"; fail=1; }
read -r unchecked checked away <"$work/box.txt"
[ "$unchecked" != "$checked" ] || { echo "FAILED: the check box did not change when clicked"; fail=1; }
[ "$away" != "$unchecked" ] && [ "$away" != "$checked" ] || { echo "FAILED: the checked box looks the same under the pointer and away from it, or unchecked"; fail=1; }
[ "$(grep -c '^click but0.clp$' "$work/out.txt")" = 1 ] || { echo "FAILED: the button did not report exactly one click"; fail=1; }
grep -q '^checked but6.clp on$' "$work/out.txt" || { echo "FAILED: the check box did not report being checked"; fail=1; }
[ "$(grep -c '^click but9.clp$' "$work/out.txt")" = 1 ] || { echo "FAILED: the round button did not click exactly once"; fail=1; }
status=$(cat "$work/status.txt")
[ "$status" = 0 ] || { echo "FAILED: the viewer ended with status $status after Escape"; fail=1; }
exit $fail
