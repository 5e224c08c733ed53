#!/usr/bin/env bash
# The fixed-size window on a large virtual screen: it opens at twice the game's size with every game pixel an
# exact 2x2 block, the same picture as at 1x; a click at a scaled position reaches the right control; F11 fills
# the screen keeping 4:3 with bars at the sides, and F11 again brings the window back.
# Usage: scaled_window_on_x.sh <clip viewer program> <generated data directory>
set -euo pipefail
viewer=$1
data=$2

source "$(dirname "$0")/../x_window_prelude.sh"
command -v openbox >/dev/null || { echo "FAILED: openbox is missing (scripts/install-deps installs it)"; exit 1; }
cp "$data/clp/but0.clp" "$work/clp/"

cat >"$work/run.sh" <<'INNER'
set -euo pipefail
source "$X_WINDOW_WAIT"
viewer=$1 work=$2 tag=$3
# Full screen is the window manager's business on X, as on a real desktop.
if [ "$tag" = big ]; then openbox --sm-disable >/dev/null 2>&1 & sleep 1; fi
"$viewer" "$work" >"$work/out-$tag.txt" 2>"$work/err-$tag.txt" &
pid=$!
await_window "Hexorbia clip viewer"
for i in $(seq 1 100); do grep -q "but0.clp at" "$work/out-$tag.txt" && break; sleep 0.1; done
size() { xwininfo -id "$window" | sed -n 's/.*Width: \([0-9]*\)/\1/p;s/.*Height: \([0-9]*\)/\1/p' | paste -sd x; }
xdotool mousemove 0 0
sleep 0.5
import -window root "$work/screen-$tag.png"
size >"$work/size-$tag.txt"
xwininfo -id "$window" | sed -n 's/.*Absolute upper-left X: *\([0-9-]*\)/\1/p;s/.*Absolute upper-left Y: *\([0-9-]*\)/\1/p' \
  | paste -sd ' ' >"$work/origin-$tag.txt"
if [ "$tag" = big ]; then
  read -r bx by bw bh < <(sed -n 's/.* but0.clp at \([0-9]*\),\([0-9]*\) size \([0-9]*\)x\([0-9]*\)/\1 \2 \3 \4/p' "$work/out-$tag.txt")
  # The control's centre in the game's pixels is twice as far into the doubled window.
  xdotool mousemove --window "$window" $((2 * (bx + bw / 2))) $((2 * (by + bh / 2)))
  xdotool click 1
  sleep 0.3
  xdotool mousemove 0 0
  xdotool key F11
  sleep 1
  size >"$work/size-full.txt"
  import -window root "$work/screen-full.png"
  xdotool key F11
  sleep 1
  size >"$work/size-back.txt"
fi
xdotool key Escape
ended $pid >/dev/null
INNER

xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/run.sh" "$viewer" "$work" small
xvfb-run -a -s "-screen 0 2560x1600x24" bash "$work/run.sh" "$viewer" "$work" big
cat "$work"/err-*.txt

fail=0
[ "$(cat "$work/size-small.txt")" = 800x600 ] || { echo "FAILED: on 1024x768 the window is $(cat "$work/size-small.txt"), not 800x600"; fail=1; }
[ "$(cat "$work/size-big.txt")" = 1600x1200 ] || { echo "FAILED: on 2560x1600 the window is $(cat "$work/size-big.txt"), not 1600x1200"; fail=1; }
read -r sx sy <"$work/origin-small.txt"
read -r lx ly <"$work/origin-big.txt"
convert "$work/screen-small.png" -crop "800x600+$sx+$sy" +repage "$work/one.png"
convert "$work/screen-big.png" -crop "1600x1200+$lx+$ly" +repage "$work/two.png"
check_doubled "$work/one.png" "$work/two.png" || fail=1
grep -q '^click but0.clp$' "$work/out-big.txt" || { echo "FAILED: a click at the doubled position did not reach the button"; fail=1; }
check_full_screen || fail=1
mkdir -p review && cp "$work/two.png" review/scaled-window-2x.png && cp "$work/screen-full.png" review/scaled-window-full.png
exit $fail
