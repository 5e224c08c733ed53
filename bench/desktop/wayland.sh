#!/usr/bin/env bash
# What the game costs as a Wayland program beside the same program on X, in one run: its demo playing and its game
# screen at rest, on X (a virtual X server, no window manager) and on Wayland (weston's X11 back end inside a virtual
# X server, drawing with pixman), each at a desktop scale of 100 % and 200 %. At 100 % the window is 800 x 600; at
# 200 % it is 1600 x 1200 pixels (doubled by the game on X, where the 2048 x 1536 screen holds it; on Wayland the
# 800 x 600 window's own pixels, twice as many). Processor share of the program, of its display server (the X
# server; weston and the X server under it for Wayland), and the program's wake-ups.
#
# Usage: bench/desktop/wayland.sh [--game PROGRAM] [--reps N] [--window S] [--settle S] [--desktops "NAME ..."]
#   Defaults: build/bin/hexorbia, 3 repetitions, 15 s windows, 3 s settle, desktops "x11-100 x11-200 wayland-100
#   wayland-200".
#
# A scenario starts the game afresh with an empty settings folder, skips its start-up picture with a key, starts
# the demo with D (the demo scenario), rests the pointer in the screen's bottom left corner (beside the window),
# lets it settle, then reads utime + stime from /proc at the start and the end of the window (the helpers of
# compare_peer.sh, in measure.sh). The game makes no sound (no sound device).
set -euo pipefail

game=build/bin/hexorbia
reps=3
window=15
settle=3
desktops=(x11-100 x11-200 wayland-100 wayland-200)
while [ $# -gt 0 ]; do
  case $1 in
    --game) game=$2; shift 2 ;;
    --reps) reps=$2; shift 2 ;;
    --window) window=$2; shift 2 ;;
    --settle) settle=$2; shift 2 ;;
    --desktops) read -r -a desktops <<<"$2"; shift 2 ;;
    *) echo "usage: $0 [--game PROGRAM] [--reps N] [--window S] [--settle S] [--desktops \"NAME ...\"]" >&2
       exit 2 ;;
  esac
done
game=$(realpath "$game")
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb weston xdotool "$game"; do
  command -v "$tool" >/dev/null || { echo "wayland: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d)
source "$here/measure.sh"
trap stop_started EXIT

# Every desktop runs for the whole measurement: an X server, and weston on it for the Wayland ones.
declare -A displays servers sockets
for desktop in "${desktops[@]}"; do
  scale=${desktop#*-}
  scale=$((scale / 100))
  slot=$RANDOM
  Xvfb -displayfd 5 -screen 0 "$((1024 * scale))x$((768 * scale))x24" -nolisten tcp 5>"$work/display-$slot" \
    >/dev/null 2>&1 &
  xpid=$!
  started+=("$xpid")
  for _ in $(seq 1 100); do [ -s "$work/display-$slot" ] && break; sleep 0.05; done
  displays[$desktop]=":$(head -n 1 "$work/display-$slot")"
  servers[$desktop]=$xpid
  if [[ $desktop == wayland-* ]]; then
    mkdir -m 700 "$work/runtime-$slot"
    XDG_RUNTIME_DIR=$work/runtime-$slot DISPLAY=${displays[$desktop]} weston --backend=x11-backend.so \
      --socket=bench --width=1024 --height=768 --scale="$scale" --use-pixman --idle-time=0 >/dev/null 2>&1 &
    started+=("$!")
    servers[$desktop]="$xpid $!"
    sockets[$desktop]=$work/runtime-$slot
    for _ in $(seq 1 100); do [ -S "$work/runtime-$slot/bench" ] && break; sleep 0.05; done
  fi
done

# One scenario on one desktop; one line into $work/results.
run() {
  local desktop=$1 scenario=$2 pid before after sbefore safter wbefore wafter procs scale
  local -a server
  read -r -a server <<<"${servers[$desktop]}"
  scale=${desktop#*-}
  export DISPLAY=${displays[$desktop]}
  rm -rf "$work/xdg" && mkdir -p "$work/xdg"
  xdotool mousemove 4 $((768 * scale / 100 - 6))
  if [[ $desktop == wayland-* ]]; then
    env -u DISPLAY XDG_RUNTIME_DIR="${sockets[$desktop]}" WAYLAND_DISPLAY=bench XDG_DATA_HOME=$work/xdg "$game" \
      >/dev/null 2>&1 &
  else
    env -u WAYLAND_DISPLAY XDG_DATA_HOME=$work/xdg "$game" >/dev/null 2>&1 &
  fi
  pid=$!
  # The start-up picture gives way to the game screen at a key (a new window has the keyboard).
  sleep 2
  xdotool key space
  sleep 2
  if [ "$scenario" = demo ]; then xdotool key d; fi
  sleep "$settle"
  mapfile -t procs < <(tree "$pid")
  before=$(cpu_ticks "${procs[@]}"); sbefore=$(cpu_ticks "${server[@]}"); wbefore=$(wakes "${procs[@]}")
  sleep "$window"
  mapfile -t procs < <(tree "$pid")
  after=$(cpu_ticks "${procs[@]}"); safter=$(cpu_ticks "${server[@]}"); wafter=$(wakes "${procs[@]}")
  import -window root "$work/$desktop-$scenario.png" 2>/dev/null || true
  echo "$desktop $scenario $(( after - before )) $(( safter - sbefore )) $(( wafter - wbefore ))" >>"$work/results"
  stop "$pid"
  wait "$pid" 2>/dev/null || true
  sleep 1
}

echo "wayland: $reps repetitions of demo and rest on ${desktops[*]}; ${window} s windows after ${settle} s; load now: $(cut -d' ' -f1-3 /proc/loadavg)" >&2
for rep in $(seq 1 "$reps"); do
  for desktop in "${desktops[@]}"; do
    for s in demo rest; do
      echo "  repetition $rep: $s on $desktop" >&2
      run "$desktop" "$s"
    done
  done
done

awk -v tps="$ticks_per_second" -v window="$window" -v load="$(cut -d' ' -f1-3 /proc/loadavg)" '
  function pct(t) { return 100 * t / tps / window }
'"$measure_awk_functions"'
  {
    k = $1 " " $2; if (!(k in order)) { order[k] = ++rows; names[rows] = k }
    add(k " prog", pct($3)); add(k " server", pct($4)); add(k " both", pct($3 + $4)); add(k " wakes", $5 / window)
  }
  END {
    printf "%-12s %-6s %17s %17s %17s %9s\n", "", "", "program %core", "server %core", "together %core", "wakes/s"
    printf "%-12s %-6s %17s %17s %17s %9s\n", "desktop", "", "min / median", "min / median", "min / median", "median"
    for (i = 1; i <= rows; i++) {
      k = names[i]; split(k, w, " ")
      printf "%-12s %-6s %8.2f / %6.2f %8.2f / %6.2f %8.2f / %6.2f %9.0f\n", w[1], w[2],
        mn(k " prog"), med(k " prog"), mn(k " server"), med(k " server"), mn(k " both"), med(k " both"), med(k " wakes")
    }
    printf "(%d repetitions; load average at the end %s on %d cores)\n", count[names[1] " prog"], load, '"$(nproc)"'
  }' "$work/results"
# What the screens showed at the end of each scenario, for a look.
shots=${WAYLAND_SHOTS:-/tmp/wayland-bench}
mkdir -p "$shots" && cp "$work"/*.png "$shots"/ 2>/dev/null || true
true
