#!/usr/bin/env bash
# What the full screen costs beside the window, in one run: Hexorbia's demo playing and its game screen at rest,
# each in the window and after F11, on virtual X screens of several sizes (by default 1280 x 1024, where the
# window is 800 x 600 and the full screen 1.6 times that, and 2560 x 1600, where the window is doubled and the full
# screen 2.67 times the picture). Processor share of the program and of the X server, wake-ups, and the ratios of
# the goals: the demo full screen at most 1.5 times the demo in the window, at rest under 0.5 % of a core.
#
# Usage: bench/desktop/fullscreen.sh [--game PROGRAM] [--reps N] [--window S] [--settle S] [--screens "WxH ..."]
#                                    [--scenarios "NAME ..."]
#   Defaults: build/bin/hexorbia, 3 repetitions, 15 s windows, 3 s settle, screens "1280x1024 2560x1600",
#   scenarios "window-demo full-demo window-rest full-rest".
#
# Every screen has its own X server with openbox (full screen is the window manager's business on X), all of them
# running for the whole measurement; each repetition runs every scenario on every screen, alternating. A scenario
# starts the game afresh with an empty settings folder, skips its start-up picture with a click, waits for the game's
# window, starts the demo with the panel's Demo button (the demo scenarios), presses F11 and waits for the window to
# fill the screen (the full-screen scenarios), rests the pointer on the panel below its buttons, lets it settle, then
# reads utime + stime from /proc for the program and its X server at the start and the end of the window (the
# helpers of compare_peer.sh, in measure.sh). The game makes no sound (no sound device).
set -euo pipefail

game=build/bin/hexorbia
reps=3
window=15
settle=3
screens=(1280x1024 2560x1600)
scenarios=(window-demo full-demo window-rest full-rest)
while [ $# -gt 0 ]; do
  case $1 in
    --game) game=$2; shift 2 ;;
    --reps) reps=$2; shift 2 ;;
    --window) window=$2; shift 2 ;;
    --settle) settle=$2; shift 2 ;;
    --screens) read -r -a screens <<<"$2"; shift 2 ;;
    --scenarios) read -r -a scenarios <<<"$2"; shift 2 ;;
    *) echo "usage: $0 [--game PROGRAM] [--reps N] [--window S] [--settle S] [--screens \"WxH ...\"] [--scenarios \"NAME ...\"]" >&2
       exit 2 ;;
  esac
done
game=$(realpath "$game")
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb openbox xdotool import python3 "$game"; do
  command -v "$tool" >/dev/null || { echo "fullscreen: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d)
source "$here/measure.sh"
trap stop_started EXIT
declare -A displays xservers

for size in "${screens[@]}"; do
  read -r display xpid wm < <(start_screen "$size")
  displays[$size]=$display
  xservers[$size]=$xpid
  started+=("$xpid" "$wm")
done

# The window's size, as "WxH".
geometry() { xdotool getwindowgeometry "$1" 2>/dev/null | sed -n 's/.*Geometry: *//p'; }
# Waits (up to 5 s) for the window to take one of the sizes of the pattern $2.
await_geometry() { for _ in $(seq 1 100); do [[ "$(geometry "$1")" =~ ^($2)$ ]] && return; sleep 0.05; done; }
# Moves the pointer to the game's pixel ($2, $3) in a window of size $4 (the picture fitted as the game fits it).
point_at() {
  local w=${4%x*} h=${4#*x} x y
  read -r x y < <(awk -v w="$w" -v h="$h" -v gx="$2" -v gy="$3" 'BEGIN {
      if (w * 600 <= h * 800) { sw = w; sh = int(600 * w / 800) } else { sh = h; sw = int(800 * h / 600) }
      printf "%d %d\n", int((w - sw) / 2) + int((gx + 0.5) * sw / 800), int((h - sh) / 2) + int((gy + 0.5) * sh / 600) }')
  xdotool mousemove --window "$1" "$x" "$y"
}

# One scenario on one screen; one line into $work/results.
run() {
  local size=$1 scenario=$2 pid startup win startcpu before after xbefore xafter wbefore wafter procs focused shape
  local xserver=${xservers[$size]}
  export DISPLAY=${displays[$size]}
  rm -rf "$work/xdg" && mkdir -p "$work/xdg"
  read -r pid startup win startcpu < <(XDG_DATA_HOME=$work/xdg python3 "$here/first_frame.py" '^Hexorbia$' -- "$game")
  xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win" 2>/dev/null || true
  # A click on the start-up picture gives way to the game screen in the game's window (doubled where it fits).
  xdotool mousemove --window "$win" 100 100 click 1
  await_geometry "$win" "800x600|1600x1200"
  shape=$(geometry "$win")
  point_at "$win" 740 580 "$shape"
  case $scenario in
    *-demo)
      point_at "$win" 720 142 "$shape"
      xdotool click 1
      sleep 0.2 ;;
  esac
  case $scenario in
    full-*)
      xdotool key F11
      await_geometry "$win" "$size"
      shape=$(geometry "$win") ;;
  esac
  # The pointer rests on the panel below its buttons, where it starts nothing.
  point_at "$win" 740 580 "$shape"
  sleep "$settle"
  focused=$([ "$(xdotool getwindowfocus 2>/dev/null)" = "$win" ] && echo yes || echo no)
  mapfile -t procs < <(tree "$pid")
  before=$(cpu_ticks "${procs[@]}"); xbefore=$(cpu_ticks "$xserver"); wbefore=$(wakes "${procs[@]}")
  sleep "$window"
  mapfile -t procs < <(tree "$pid")
  after=$(cpu_ticks "${procs[@]}"); xafter=$(cpu_ticks "$xserver"); wafter=$(wakes "${procs[@]}")
  import -window root "$work/$size-$scenario.png" 2>/dev/null || true
  echo "$size $scenario $(( after - before )) $(( xafter - xbefore )) $(( wafter - wbefore )) $shape $focused" >>"$work/results"
  stop "$pid"
  sleep 1
}

echo "fullscreen: $reps repetitions of ${scenarios[*]} on ${screens[*]}; ${window} s windows after ${settle} s; load now: $(cut -d' ' -f1-3 /proc/loadavg)" >&2
for rep in $(seq 1 "$reps"); do
  for size in "${screens[@]}"; do
    for s in "${scenarios[@]}"; do
      echo "  repetition $rep: $s on $size" >&2
      run "$size" "$s"
    done
  done
done

awk -v tps="$ticks_per_second" -v window="$window" -v load="$(cut -d' ' -f1-3 /proc/loadavg)" '
  function pct(t) { return 100 * t / tps / window }
'"$measure_awk_functions"'
  {
    k = $1 " " $2; if (!(k in order)) { order[k] = ++rows; names[rows] = k }
    add(k " prog", pct($3)); add(k " x", pct($4)); add(k " both", pct($3 + $4)); add(k " wakes", $5 / window)
    shape[k] = $6; if ($7 != "yes") unfocused[k]++
  }
  END {
    printf "%-10s %-12s %-10s %17s %17s %17s %9s\n", "", "", "", "program %core", "X server %core", "together %core", "wakes/s"
    printf "%-10s %-12s %-10s %17s %17s %17s %9s\n", "screen", "scenario", "window", "min / median", "min / median", "min / median", "median"
    for (i = 1; i <= rows; i++) {
      k = names[i]; split(k, w, " ")
      printf "%-10s %-12s %-10s %8.2f / %6.2f %8.2f / %6.2f %8.2f / %6.2f %9.0f%s\n", w[1], w[2], shape[k],
        mn(k " prog"), med(k " prog"), mn(k " x"), med(k " x"), mn(k " both"), med(k " both"), med(k " wakes"),
        unfocused[k] ? "  (not focused in " unfocused[k] " runs)" : ""
    }
    print ""
    for (i = 1; i <= rows; i++) {
      k = names[i]; split(k, w, " ")
      if (w[2] == "full-demo" && count[w[1] " window-demo prog"])
        printf "%s: demo full screen / demo in the window, program (goal <= 1.5): median %.2f, min %.2f; with the X server %.2f\n",
          w[1], med(k " prog") / med(w[1] " window-demo prog"), mn(k " prog") / mn(w[1] " window-demo prog"),
          med(k " both") / med(w[1] " window-demo both")
      if (w[2] == "full-rest")
        printf "%s: at rest full screen, program (goal < 0.5 %%): median %.2f %%\n", w[1], med(k " prog")
    }
    printf "(%d repetitions; load average at the end %s on %d cores)\n", count[names[1] " prog"], load, '"$(nproc)"'
  }' "$work/results"
# What the screens showed at the end of each scenario's last window, for a look.
shots=${FULLSCREEN_SHOTS:-/tmp/fullscreen}
mkdir -p "$shots" && cp "$work"/*.png "$shots"/ 2>/dev/null || true
true
