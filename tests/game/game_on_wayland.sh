#!/usr/bin/env bash
# The game on a Wayland desktop at 200 %: weston (its X11 back end, inside a virtual X server; its headless back
# end has no input seat, which SDL 2.26 cannot start without). The game is started with no X display at all, so a
# window that shows up in weston's output can only be Wayland's own. There its picture is exactly the headless
# 1x picture doubled (enlarged once, by the game, at the window's real pixels), wherever weston placed it; a drag
# on the top band moves it; F11 fills the output with the picture scaled by the game's scaler, pixel for pixel
# (its panel: the game aims at the pointer, which rests over the board there);
# clicks there pick a shooter and fire where the model says; the changed parts shown after the shot are the
# picture scaled whole; its minimise button takes it off the output. Where Wayland cannot open a window the game
# opens on X, and SDL_VIDEODRIVER still decides.
# Usage: game_on_wayland.sh <hexorbia> <hexplay> <hexdat> <hexscale> <data folder>
set -euo pipefail
game=$1 hexplay=$2 hexdat=$3 hexscale=$4 data=$5

source "$(dirname "$0")/../x_window_prelude.sh"
command -v weston >/dev/null || { echo "FAILED: weston is missing (scripts/install-deps installs it)"; exit 1; }
source "$(dirname "$0")/prepared_shot.sh"
export XDG_DATA_HOME=$work/xdg
mkdir -p "$XDG_DATA_HOME/hexorbia"
# The game aims at where the pointer left its window: the drag below starts from game pixel (100, 4), so the
# pictures after it are the game's with the pointer moved there.
prepare_shot "4100 move 100 4" "4600 shot $work/one-moved.png"
# The window at 200 % is 1600 x 1200 pixels: the game's picture doubled. The output is 2048 x 1536 pixels, so the
# full screen is the picture 2.56 times as large, filtered; the centre of a game pixel there:
"$hexscale" "$work/one.png" 1600 1200 "$work/two.png"
"$hexscale" "$work/one-moved.png" 1600 1200 "$work/two-moved.png"
"$hexscale" "$work/one-moved.png" 2048 1536 "$work/one-full.png"
# The game aims at the pointer, which rests over the board in the full screen: its panel is what is compared there.
convert "$work/one-full.png" -crop 256x1536+1792+0 +repage "$work/panel-full.png"
full() { echo $(((2 * $1 + 1) * 2048 / 1600)) $(((2 * $2 + 1) * 1536 / 1200)); }
read -r fx fy < <(full "$sx" "$sy")
read -r ax ay < <(full 380 250)

cat >"$work/run.sh" <<'INNER'
set -euo pipefail
source "$X_WINDOW_WAIT"
game=$1 work=$2 hexscale=$3 fx=$4 fy=$5 ax=$6 ay=$7
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
weston --backend=x11-backend.so --socket=hexorbia-test --width=1024 --height=768 --scale=2 --use-pixman \
  --idle-time=0 >"$work/weston.txt" 2>&1 &
weston=$!
for i in $(seq 1 100); do [ -S "$XDG_RUNTIME_DIR/hexorbia-test" ] && break; sleep 0.1; done
# Between steps the pointer rests in the output's bottom left corner: beside the window wherever weston puts it,
# and over the board's corner in the full screen, far from the panel.
xdotool mousemove 4 1530
grab() { import -window root "$1"; }
# Polls the output (every half second, up to $2 tenths of a second... in halves) until picture $1 lies in it
# exactly; prints where.
find_picture() {
  local i
  for i in $(seq 1 "$2"); do
    grab "$work/screen.png"
    "$hexscale" --find "$1" "$work/screen.png" && return 0
    sleep 0.3
  done
  return 1
}

cp "$work/saved.dat" "$XDG_DATA_HOME/hexorbia/hexorbia.dat"
# weston's desktop as it rests, once its background is drawn (not black, and the same in two looks).
for i in $(seq 1 50); do
  grab "$work/desktop.png"
  if [ "$(convert "$work/desktop.png" -format '%[pixel:p{1024,800}]' info:)" != "srgb(0,0,0)" ] &&
    [ -e "$work/desktop-before.png" ] &&
    [ "$(compare -metric AE -extract 2048x1400+0+100 "$work/desktop-before.png" "$work/desktop.png" null: 2>&1 || true)" = 0 ]; then
    break
  fi
  cp "$work/desktop.png" "$work/desktop-before.png"
  sleep 0.2
done
env -u DISPLAY -u SDL_VIDEODRIVER WAYLAND_DISPLAY=hexorbia-test "$game" >"$work/out.txt" 2>&1 &
pid=$!
# A key skips the start-up picture once it shows (weston gives a new window the keyboard).
for i in $(seq 1 120); do
  grab "$work/screen.png"
  [ "$(compare -metric AE -extract 2048x1400+0+100 "$work/desktop.png" "$work/screen.png" null: 2>&1 || true)" != 0 ] &&
    break
  sleep 0.25
done
xdotool key space
find_picture "$work/two.png" 60 >"$work/origin.txt" || true
cp "$work/screen.png" "$work/screen-window.png"
if [ -s "$work/origin.txt" ]; then
  # A drag on the top band (game pixel 100, 4) moves the window, staying on the output.
  read -r ox oy <"$work/origin.txt"
  dx=$((ox >= 224 ? -200 : 200)) dy=$((oy >= 200 ? -100 : 100))
  xdotool mousemove $((ox + 201)) $((oy + 9)) mousedown 1
  for step in 1 2 3 4; do
    sleep 0.1
    xdotool mousemove $((ox + 201 + dx * step / 4)) $((oy + 9 + dy * step / 4))
  done
  sleep 0.1
  # The pointer leaves the game's window at game pixel (100, 4), where the game aims from now on.
  xdotool mouseup 1 mousemove 4 1530
  echo $((ox + dx)) $((oy + dy)) >"$work/dragged-to.txt"
  find_picture "$work/two-moved.png" 10 >"$work/dragged.txt" || true
fi
xdotool key F11
find_picture "$work/panel-full.png" 20 >"$work/origin-full.txt" || true
cp "$work/screen.png" "$work/screen-full.png"
# The shooter and the aim at their places in the full screen.
xdotool mousemove "$fx" "$fy" click 1
sleep 0.3
xdotool mousemove "$ax" "$ay" click 1
xdotool mousemove 4 1530
sleep 2
# The pictures after the shot, raw: they are compared byte for byte, and writing PNGs this large is slow.
import -window root -depth 8 "rgb:$work/screen-full-shot.rgb"
# Out of the full screen and into it again: the whole picture sent afresh.
xdotool key F11
sleep 1
xdotool key F11
sleep 1
import -window root -depth 8 "rgb:$work/screen-full-again.rgb"
# Back in the window where it was, its minimise button (game pixel 717, 70) takes it off the output.
if [ -s "$work/dragged.txt" ]; then
  read -r wx wy <"$work/dragged.txt"
  xdotool key F11
  sleep 1
  xdotool mousemove $((wx + 1435)) $((wy + 141)) click 1 mousemove 4 1530
  sleep 1
  grab "$work/minimised.png"
  compare -metric AE -extract "1600x1200+$wx+$wy" "$work/desktop.png" "$work/minimised.png" null: \
    >"$work/minimised.txt" 2>&1 || true
fi
kill -TERM $pid
ended $pid 150 >"$work/term.txt"

# Where Wayland cannot open a window (no compositor at that name), the game opens on X; and the driver the
# player names wins over the Wayland desktop. Each only until its window is there. (Last: a window of the X server
# takes its keyboard, which weston's window then no longer has.)
for how in "WAYLAND_DISPLAY=nowhere" "WAYLAND_DISPLAY=hexorbia-test SDL_VIDEODRIVER=x11"; do
  env $how "$game" >>"$work/out-x.txt" 2>&1 &
  pid=$!
  if timeout 60 xdotool search --sync --name '^Hexorbia$' >/dev/null; then echo "$how: X" >>"$work/drivers.txt"; fi
  kill -TERM $pid
  ended $pid >/dev/null
done
kill $weston
wait $weston || true
INNER

xvfb-run -a -s "-screen 0 2048x1536x24" bash "$work/run.sh" "$game" "$work" "$hexscale" "$fx" "$fy" "$ax" "$ay"
cat "$work/out.txt"

fail=0
# A clean end (under the sanitizers: nothing leaked, nothing touched out of bounds).
[ "$(cat "$work/term.txt")" = 0 ] || { echo "FAILED: SIGTERM ended the game with status $(cat "$work/term.txt")"; fail=1; }
[ "$(cat "$work/drivers.txt" 2>/dev/null)" = "$(printf 'WAYLAND_DISPLAY=nowhere: X\nWAYLAND_DISPLAY=hexorbia-test SDL_VIDEODRIVER=x11: X')" ] || {
  echo "FAILED: the game did not open on X with no Wayland compositor or with SDL_VIDEODRIVER=x11:"
  cat "$work/drivers.txt" "$work/out-x.txt" 2>/dev/null; fail=1; }
if [ -s "$work/origin.txt" ]; then
  echo "the window at 200 %: the picture doubled at $(cat "$work/origin.txt") in weston's output"
  [ "$(cat "$work/dragged.txt")" = "$(cat "$work/dragged-to.txt")" ] || {
    echo "FAILED: a drag on the top band left the window at '$(cat "$work/dragged.txt")', not $(cat "$work/dragged-to.txt")"
    fail=1; }
else
  echo "FAILED: weston's output nowhere holds the headless picture doubled (build/review/wayland/screen-window.png)"
  fail=1
fi
[ "$(cat "$work/minimised.txt" 2>/dev/null)" = 0 ] || {
  echo "FAILED: the minimise button left the window on the output"; fail=1; }
[ "$(cat "$work/origin-full.txt")" = "1792 0" ] || {
  echo "FAILED: F11 did not fill the output with the picture scaled by the game's scaler"; fail=1; }
# The shot changed the full screen around the cell the model named.
convert -size 2048x1536 -depth 8 "rgb:$work/screen-full-shot.rgb" "$work/screen-full-shot.png"
read -r cx cy < <(full $((30 * col - 1 + (row % 2) * 15)) $((26 * row + 15)))
changed=$(compare -metric AE -extract 160x160+$((cx - 80))+$((cy - 80)) "$work/one-full.png" \
  "$work/screen-full-shot.png" null: 2>&1 || true)
[ "$changed" != 0 ] || { echo "FAILED: clicks at full-screen positions fired no shot to cell $col,$row"; fail=1; }
cmp -s "$work/screen-full-shot.rgb" "$work/screen-full-again.rgb" || {
  echo "FAILED: after the shot, the full screen differs from the picture sent whole"; fail=1; }
mkdir -p review/wayland
cp "$work/screen-window.png" "$work/screen-full.png" "$work/screen-full-shot.png" review/wayland/
[ $fail = 0 ] || cat "$work/weston.txt"
exit $fail
