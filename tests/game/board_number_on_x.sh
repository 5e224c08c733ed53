#!/usr/bin/env bash
# A board number deals the same game on every run: the real program started twice in a virtual X server with
# "--board N" and an empty data folder shows the same board, and the same clicks leave the same settings file;
# a board number the program cannot read ends it with status 2 and says why.
# Usage: board_number_on_x.sh <hexorbia> <hexdat>
set -euo pipefail
game=$1 hexdat=$2

source "$(dirname "$0")/../x_window_prelude.sh"

cat >"$work/run.sh" <<'INNER'
set -euo pipefail
source "$X_WINDOW_WAIT"
game=$1 work=$2 hexdat=$3 run=$4
export XDG_DATA_HOME=$work/xdg-$run
# Autosave on, so the game itself is in the file afterwards.
start_autosaved_game "$game" --board 4242
import -window "$window" "$work/board-$run.png"
# The bottom shooter is picked, then fires up and left; the move plays out before the program is ended.
xdotool mousemove --window "$window" 344 595 click 1
sleep 0.3
xdotool mousemove --window "$window" 300 330 click 1
sleep 5
kill -TERM $pid
ended $pid 150 >"$work/term-$run.txt"
# Without the times of the last changes and the game's replay (the times of its shots), which only the clock decides.
"$hexdat" decipher --key settings "$settings" | sed -e '/^\tSync = {/,/^\t}/d' -e '/^\treplay=/d' >"$work/settings-$run.txt"
INNER

for run in 1 2; do
  xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/run.sh" "$game" "$work" "$hexdat" $run
done
cat "$work/out.txt" 2>/dev/null || true

fail=0
for run in 1 2; do
  [ "$(cat "$work/term-$run.txt")" = 0 ] || { echo "FAILED: run $run ended with status $(cat "$work/term-$run.txt")"; fail=1; }
done
# The whole window but the sparkles of the armed shooters, which twinkle at random.
for run in 1 2; do
  convert "$work/board-$run.png" -crop 410x480+140+60 +repage "$work/board-$run-crop.png"
done
differing=$(compare -metric AE "$work/board-1-crop.png" "$work/board-2-crop.png" null: 2>&1 || true)
[ "$differing" = 0 ] || { echo "FAILED: the two starts with board 4242 differ in $differing pixels"; fail=1; }
grep -q 'board=4242' "$work/settings-1.txt" || { echo "FAILED: the saved game does not keep its board number"; fail=1; }
grep -q 'player_scores' "$work/settings-1.txt" || { echo "FAILED: the game was not saved"; fail=1; }
cmp -s "$work/settings-1.txt" "$work/settings-2.txt" ||
  { echo "FAILED: the same clicks on board 4242 left different settings files:"; diff "$work/settings-1.txt" "$work/settings-2.txt" || true; fail=1; }
# A number the program cannot read is refused before any window opens.
status=0
"$game" --board 12abc >"$work/refused.txt" 2>&1 || status=$?
[ $status = 2 ] && grep -q 'board number' "$work/refused.txt" ||
  { echo "FAILED: --board 12abc ended with $status: $(cat "$work/refused.txt")"; fail=1; }
exit $fail
