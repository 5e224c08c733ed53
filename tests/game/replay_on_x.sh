#!/usr/bin/env bash
# Replays with the real program in a virtual X server: a game that one shot ends is played to its end and a name
# typed for the top ten, which leaves a replay in the replays folder that names the record; `hexorbia --replay`
# shows it and ends by itself with status 0, leaving the settings file as it was; hexreplay plays it headless
# to the recorded score; and a damaged replay is refused before any window opens. The replay on the screen goes
# to <review folder>/replay/x-replay.png.
# Usage: replay_on_x.sh <hexorbia> <hexdat> <hexreplay> <review folder>
set -euo pipefail
game=$1 hexdat=$2 hexreplay=$3 review=$4

source "$(dirname "$0")/../x_window_prelude.sh"
source "$(dirname "$0")/ending_position.sh"

export XDG_DATA_HOME=$work/xdg
settings=$XDG_DATA_HOME/hexorbia/hexorbia.dat
replays=$XDG_DATA_HOME/hexorbia/replays
mkdir -p "$(dirname "$settings")" "$review/replay"
ending_text >"$work/ending.txt"
"$hexdat" encipher --key settings "$work/ending.txt" "$settings"

cat >"$work/run.sh" <<'INNER'
set -uo pipefail
source "$X_WINDOW_WAIT"
game=$1 work=$2 settings=$3 replays=$4
"$game" >>"$work/out.txt" 2>&1 &
pid=$!
await_window '^Hexorbia$' 60
await_board
# The game ends with Rita's record; Enter again closes the top ten.
end_game_with_name "$window" Rita
sleep 2
xdotool key Return
sleep 1
kill -TERM $pid
ended $pid 150 >"$work/term.txt"

file=$(ls "$replays"/*.replay 2>/dev/null | head -n 1)
[ -n "$file" ] || { echo "no replay was written" >>"$work/out.txt"; exit 0; }
cp "$settings" "$work/settings-before-watching"
"$game" --replay "$file" >>"$work/watch-out.txt" 2>&1 &
pid=$!
await_window '^Hexorbia$' 60
await_board
timeout 10 import -window "$window" "$work/x-replay.png"
# Eight times as fast, it ends by itself once its game has.
xdotool key Right Right Right
ended $pid 300 >"$work/watch-status.txt"
INNER

xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/run.sh" "$game" "$work" "$settings" "$replays"
cp "$work/x-replay.png" "$review/replay/" 2>/dev/null || true
cat "$work/out.txt" "$work/watch-out.txt" 2>/dev/null || true

fail=0
[ "$(cat "$work/term.txt")" = 0 ] || { echo "FAILED: the game ended with status $(cat "$work/term.txt")"; fail=1; }
file=$(ls "$replays"/*.replay 2>/dev/null | head -n 1)
if [ -z "$file" ]; then
  echo "FAILED: the finished game left no replay in $replays"
  exit 1
fi
grep -q '^record [0-9]* Rita$' "$file" || { echo "FAILED: the replay does not name Rita's record:"; cat "$file"; fail=1; }
[ "$(cat "$work/watch-status.txt" 2>/dev/null)" = 0 ] ||
  { echo "FAILED: hexorbia --replay ended with $(cat "$work/watch-status.txt" 2>/dev/null)"; fail=1; }
cmp -s "$settings" "$work/settings-before-watching" || { echo "FAILED: watching the replay changed the settings file"; fail=1; }
# hexreplay plays it to the score the record was entered with.
"$hexreplay" "$file" >"$work/hexreplay.txt" || { echo "FAILED: hexreplay refused the replay"; fail=1; }
recorded=$(sed -n 's/^score \([0-9]*\) .*/\1/p' "$file")
grep -qx "score $recorded" "$work/hexreplay.txt" && grep -qx 'score 1230' "$work/hexreplay.txt" ||
  { echo "FAILED: hexreplay does not print the recorded score $recorded:"; cat "$work/hexreplay.txt"; fail=1; }
grep -qx 'result overflowed' "$work/hexreplay.txt" || { echo "FAILED: hexreplay: $(cat "$work/hexreplay.txt")"; fail=1; }
# A replay with a changed byte is refused, before any window, with the reason.
sed 's/^speed \([0-9]\)$/speed 6/' "$file" >"$work/damaged.replay"
status=0
"$game" --replay "$work/damaged.replay" >"$work/refused.txt" 2>&1 || status=$?
[ $status != 0 ] && grep -q 'damaged' "$work/refused.txt" ||
  { echo "FAILED: a damaged replay ended with $status: $(cat "$work/refused.txt")"; fail=1; }
exit $fail
