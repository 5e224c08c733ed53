#!/usr/bin/env bash
# Starts the clip viewer on the real SDL platform in a virtual X server, checks its pictures on a screenshot,
# pages with an arrow key, quits with Escape and checks the exit status.
# Usage: clip_viewer_on_x.sh <viewer program> <fixture writer>
set -euo pipefail
viewer=$1
fixtures=$2

source "$(dirname "$0")/../x_window_prelude.sh"

"$fixtures" "$work/clp"

cat >"$work/run.sh" <<'INNER'
set -euo pipefail
source "$X_WINDOW_WAIT"
viewer=$1 work=$2
"$viewer" "$work/clp" >"$work/out.txt" 2>"$work/err.txt" &
pid=$!
await_window "Hexorbia clip viewer"
# How many pixels of the screenshot have the colour.
count() { convert "$1" -depth 8 -format %c histogram:info:- | awk -v c="$2" 'toupper($0) ~ c { n += $1 } END { print n + 0 }'; }
# The blinking clip must show both of its pictures over time, which only happens while ticks run.
green=0 blue=0
for i in $(seq 1 80); do
  sleep 0.07
  import -window "$window" "$work/shot.png" || continue
  [ "$(count "$work/shot.png" '#00FF00')" -ge 2000 ] && green=1
  [ "$(count "$work/shot.png" '#0000FF')" -ge 2000 ] && blue=1
  [ $green = 1 ] && [ $blue = 1 ] && break
done
echo "red=$(count "$work/shot.png" '#FF0000') yellow=$(count "$work/shot.png" '#FFFF00') green=$green blue=$blue" >"$work/page1.txt"
xdotool key --clearmodifiers Right
for i in $(seq 1 50); do
  sleep 0.1
  import -window "$window" "$work/shot2.png" || continue
  [ "$(count "$work/shot2.png" '#A0A0A0')" -ge 1000 ] && break
done
echo "grey=$(count "$work/shot2.png" '#A0A0A0') red=$(count "$work/shot2.png" '#FF0000')" >"$work/page2.txt"
xdotool key --clearmodifiers Escape
ended $pid >"$work/status.txt"

# A termination signal closes the window the normal way.
"$viewer" "$work/clp" >/dev/null 2>&1 &
pid=$!
await_window "Hexorbia clip viewer"
kill -TERM $pid
ended $pid >"$work/term.txt"
INNER

xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/run.sh" "$viewer" "$work"

echo "viewer output:"; cat "$work/out.txt"; cat "$work/err.txt"
echo "page 1: $(cat "$work/page1.txt")"
echo "page 2: $(cat "$work/page2.txt")"
fail=0
read -r red yellow green blue < <(sed 's/[a-z]*=//g' "$work/page1.txt")
read -r greyCount red2 < <(sed 's/[a-z]*=//g' "$work/page2.txt")
[ "$red" -ge $((60 * 40 - 1)) ] || { echo "FAILED: the red clip is not on the first page"; fail=1; }
[ "$yellow" -ge $((30 * 30 - 1)) ] || { echo "FAILED: the yellow clip is not on the first page"; fail=1; }
[ "$green" = 1 ] && [ "$blue" = 1 ] || { echo "FAILED: the two-picture clip does not animate"; fail=1; }
[ "$greyCount" -ge $((780 * 560 - 1)) ] || { echo "FAILED: the big clip is not on the second page"; fail=1; }
[ "$red2" = 0 ] || { echo "FAILED: the first page still shows on the second"; fail=1; }
grep -q "e_broken.clp cannot be loaded" "$work/err.txt" || { echo "FAILED: the damaged file was not reported"; fail=1; }
grep -q "page 1 of 2:.* c_jpeg.clp" "$work/out.txt" || { echo "FAILED: the JPEG clip is not on the first page"; fail=1; }
status=$(cat "$work/status.txt")
[ "$status" = 0 ] || { echo "FAILED: the viewer ended with status $status after Escape"; fail=1; }
status=$(cat "$work/term.txt")
[ "$status" = 0 ] || { echo "FAILED: the viewer ended with status $status after SIGTERM"; fail=1; }
exit $fail
