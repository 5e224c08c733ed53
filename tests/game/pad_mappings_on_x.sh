#!/usr/bin/env bash
# The player's pad mapping file never holds up the start: the real program in a virtual X server with a file of
# distinct mappings for this system, one of 13 MB (refused as too large, with the reason on standard error) and one
# just under the 2 MB limit (which SDL takes seconds to read), shows its window and ends with status 0 when a
# termination signal comes as soon as the window is there.
# Usage: pad_mappings_on_x.sh <hexorbia>
set -euo pipefail
game=$1

source "$(dirname "$0")/../x_window_prelude.sh"

cat >"$work/run.sh" <<'INNER'
set -uo pipefail
source "$X_WINDOW_WAIT"
game=$1 work=$2 name=$3
export XDG_DATA_HOME=$work/xdg-$name
"$game" >"$work/out-$name.txt" 2>&1 &
pid=$!
await_window '^Hexorbia$' 60 && echo shown >"$work/window-$name.txt"
kill -TERM $pid
# Ten seconds only to tell a program that does not end from one that does.
ended $pid 100 >"$work/status-$name.txt"
INNER

# Each case: its name, the number of mapping lines, and what the program says about the file ("-": nothing).
cases=(
  "oversized 170000 were not read: it is larger than 2 MB"
  "under-the-limit 21000 -"
)
fail=0
for c in "${cases[@]}"; do
  read -r name lines said <<<"$c"
  mkdir -p "$work/xdg-$name/hexorbia"
  # Mappings SDL has to compare with each other: every line names another pad.
  awk -v n="$lines" 'BEGIN { for (i = 0; i < n; i++)
    printf "03000000%08x0000%012x,Pad %d,a:b0,b:b1,x:b2,y:b3,leftx:a0,lefty:a1,platform:Linux,\n", i, i, i }' \
    >"$work/xdg-$name/hexorbia/gamecontrollerdb.txt"
  xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/run.sh" "$game" "$work" "$name"
  grep -q shown "$work/window-$name.txt" 2>/dev/null || { echo "FAILED: $name: no window"; fail=1; }
  status=$(cat "$work/status-$name.txt")
  [ "$status" = 0 ] || { echo "FAILED: $name: after the termination signal the program: $status"; fail=1; }
  file=$work/xdg-$name/hexorbia/gamecontrollerdb.txt
  if [ "$said" = - ]; then
    ! grep -q "game pad mappings" "$work/out-$name.txt" || { echo "FAILED: $name: $(cat "$work/out-$name.txt")"; fail=1; }
  else
    grep -qF "Hexorbia: the game pad mappings in $file $said" "$work/out-$name.txt" ||
      { echo "FAILED: $name: the program did not say the file $said:"; cat "$work/out-$name.txt"; fail=1; }
  fi
done
exit $fail
