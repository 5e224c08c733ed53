#!/usr/bin/env bash
# The real program's start in a virtual X server: a 400 x 400 window centred on the screen, which becomes the
# centred 800 x 600 game window after six seconds without any input; F1 opens the help over the board and
# Escape closes it; the Manual button has the desktop's opener (a stand-in here) open the manual that lies
# beside the program. The pictures go to <review folder>/x-*.png.
# Usage: intro_on_x.sh <hexorbia> <review folder>
set -euo pipefail
game=$1 review=$2

source "$(dirname "$0")/../x_window_prelude.sh"

# The desktop's opener, as the game finds it on PATH: it only notes what it was asked to open.
mkdir -p "$work/bin" "$work/xdg"
cat >"$work/bin/xdg-open" <<STANDIN
#!/bin/sh
printf '%s\n' "\$@" >>"$work/opened.txt"
STANDIN
chmod +x "$work/bin/xdg-open"

cat >"$work/run.sh" <<'INNER'
set -euo pipefail
source "$X_WINDOW_WAIT"
game=$1 work=$2
geometry() { xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
  /Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h "+" x "+" y }'; }
XDG_DATA_HOME="$work/xdg" PATH="$work/bin:$PATH" "$game" >"$work/out.txt" 2>&1 &
pid=$!
await_window '^Hexorbia$' 60
shown=$(date +%s%N)
sleep 0.5
geometry >"$work/first.txt"
import -window "$window" "$work/x-intro.png"
# No key, no click: the picture gives way by itself.
for i in $(seq 1 150); do xwininfo -id "$window" | grep -q 'Width: 800' && break; sleep 0.1; done
echo $(( ($(date +%s%N) - shown) / 1000000 )) >"$work/intro-ms.txt"
geometry >"$work/second.txt"
sleep 4
import -window "$window" "$work/x-game.png"
xdotool key F1
sleep 1
import -window "$window" "$work/x-help.png"
xdotool key Escape
sleep 1
import -window "$window" "$work/x-after-help.png"
xdotool mousemove --window "$window" 739 508 click 1
for i in $(seq 1 50); do [ -s "$work/opened.txt" ] && break; sleep 0.1; done
kill -TERM $pid
ended $pid >"$work/term.txt"
INNER

xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/run.sh" "$game" "$work"
cat "$work/out.txt"
mkdir -p "$review" && cp "$work"/x-*.png "$review/"

fail=0
[ "$(cat "$work/first.txt")" = 400x400+312+184 ] ||
  { echo "FAILED: the start-up window is $(cat "$work/first.txt"), not 400x400 centred at +312+184"; fail=1; }
[ "$(cat "$work/second.txt")" = 800x600+112+84 ] ||
  { echo "FAILED: the game window is $(cat "$work/second.txt"), not 800x600 centred at +112+84"; fail=1; }
ms=$(cat "$work/intro-ms.txt")
if [ "$ms" -lt 5000 ] || [ "$ms" -gt 12000 ]; then
  echo "FAILED: the start-up picture gave way after $ms ms, not after six seconds"; fail=1
fi
# The help covers the middle of the board and goes again.
area=(-crop 338x529+175+35 +repage)
convert "$work/x-game.png" "${area[@]}" "$work/a.png"
convert "$work/x-help.png" "${area[@]}" "$work/b.png"
convert "$work/x-after-help.png" "${area[@]}" "$work/c.png"
changed=$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 || true)
[ "$changed" -gt 50000 ] || { echo "FAILED: F1 changed only $changed pixels where the help opens"; fail=1; }
back=$(compare -metric AE "$work/a.png" "$work/c.png" null: 2>&1 || true)
[ "$back" = 0 ] || { echo "FAILED: after Escape $back pixels differ from the board before the help"; fail=1; }
opened=$(cat "$work/opened.txt" 2>/dev/null || true)
case "$opened" in
  file://*/manual.html) [ -f "${opened#file://}" ] || { echo "FAILED: $opened is not a file"; fail=1; } ;;
  *) echo "FAILED: the Manual button had the desktop open '$opened', not the manual"; fail=1 ;;
esac
[ "$(cat "$work/term.txt")" = 0 ] || { echo "FAILED: SIGTERM ended the game with $(cat "$work/term.txt")"; fail=1; }
exit $fail
