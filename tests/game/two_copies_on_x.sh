#!/usr/bin/env bash
# Two copies of the real program in one virtual X server on one data folder: copy B starts on a game that one shot
# ends and stays open; copy A starts on the same game, ends it with 1230 points and enters a name; then B is closed
# (SIGTERM: it saves at exit, with nothing of the record in its memory). The settings file must still hold A's
# record, the record of another list both started with, and the name A entered. Both windows side by side go to
# <review folder>/two-copies/two-copies.png.
# Usage: two_copies_on_x.sh <hexorbia> <hexdat> <review folder>
set -euo pipefail
game=$1 hexdat=$2 review=$3

source "$(dirname "$0")/../x_window_prelude.sh"
source "$(dirname "$0")/ending_position.sh"

export XDG_DATA_HOME=$work/xdg
settings=$XDG_DATA_HOME/hexorbia/hexorbia.dat
mkdir -p "$(dirname "$settings")" "$review/two-copies"
ending_text '1-1-126\tOld Hand\t100\t500\n' >"$work/ending.txt"
"$hexdat" encipher --key settings "$work/ending.txt" "$settings"

cat >"$work/run.sh" <<'INNER'
set -uo pipefail
source "$X_WINDOW_WAIT"
game=$1 work=$2 settings=$3 hexdat=$4
log() { echo "$*" >>"$work/log.txt"; }
shot() { timeout 10 import -window "$1" "$work/$2.png"; }
# The window of the program that is not $1, once it is shown.
other_window() {
  local i w
  for i in $(seq 1 600); do
    for w in $(xdotool search --name '^Hexorbia$' 2>/dev/null); do
      [ "$w" != "$1" ] && xwininfo -id "$w" | grep -q IsViewable && { echo "$w"; return; }
    done
    sleep 0.1
  done
}

"$game" >>"$work/out-b.txt" 2>&1 &
pid_b=$!
await_window '^Hexorbia$' 60
window_b=$window
await_board
xdotool windowmove "$window_b" 880 40

"$game" >>"$work/out-a.txt" 2>&1 &
pid_a=$!
window=$(other_window "$window_b")
[ -n "$window" ] || { log "copy A showed no window"; exit 1; }
window_a=$window
xdotool windowfocus --sync "$window_a" 2>/dev/null || true
await_board
# Moved once the game's window has taken its size, which places it anew.
xdotool windowmove "$window_a" 20 40
# The game ends; the name entry opens with the name kept in the file selected, which the typing replaces.
end_game_with_name "$window_a" Win
sleep 2
xdotool mousemove 1690 690
timeout 10 import -window root "$work/two-copies.png"
shot "$window_a" a-top-ten
"$hexdat" decipher --key settings "$settings" >"$work/after-entry.txt"

kill -TERM $pid_b
ended $pid_b 150 >"$work/term-b.txt"
"$hexdat" decipher --key settings "$settings" >"$work/after-b.txt"
kill -TERM $pid_a
ended $pid_a 150 >"$work/term-a.txt"
"$hexdat" decipher --key settings "$settings" >"$work/after-a.txt"
INNER

xvfb-run -a -s "-screen 0 1700x700x24" bash "$work/run.sh" "$game" "$work" "$settings" "$hexdat"
cp "$work/two-copies.png" "$review/two-copies/" 2>/dev/null || true

cat "$work/log.txt" "$work/out-a.txt" "$work/out-b.txt" 2>/dev/null || true
fail=0
record='Win\t0\t1230'
grep -qF "$record" "$work/after-entry.txt" ||
  { echo "FAILED: copy A's record is not in the file once the name is entered"; fail=1; }
[ "$(cat "$work/term-b.txt")" = 0 ] || { echo "FAILED: SIGTERM ended copy B with status $(cat "$work/term-b.txt")"; fail=1; }
grep -qF "$record" "$work/after-b.txt" || { echo "FAILED: copy B, closed after the record was entered, lost it"; fail=1; }
grep -q 'PlayerName="Win"' "$work/after-b.txt" || { echo "FAILED: copy B put back the name it had started with"; fail=1; }
grep -qF 'Old Hand\t100\t500' "$work/after-b.txt" || { echo "FAILED: the other list's record was lost"; fail=1; }
[ "$(cat "$work/term-a.txt")" = 0 ] || { echo "FAILED: SIGTERM ended copy A with status $(cat "$work/term-a.txt")"; fail=1; }
grep -qF "$record" "$work/after-a.txt" || { echo "FAILED: the record is lost once both copies are closed"; fail=1; }
exit $fail
