#!/usr/bin/env bash
# Hexorbia beside a peer game of the same kind (Debian's frozen-bubble, installed by hand only for this measurement),
# in one virtual X server and one run: processor share of each program and of the X server, start-up to the first
# drawn frame, peak memory, and the ratios between them.
#
# Usage: bench/desktop/compare_peer.sh [--game PROGRAM] [--peer PROGRAM] [--reps N] [--window S] [--settle S]
#                                      [--scenarios "NAME ..."]
#   PROGRAM defaults: build/bin/hexorbia and /usr/games/frozen-bubble; 3 repetitions, 20 s windows, 3 s settle.
#
# Each repetition runs the scenarios in turn, alternating the programs: the peer in play (its launcher waiting,
# no time limit), Hexorbia's demo playing, the peer on its menu, Hexorbia's game screen at rest, and Hexorbia's help
# open over the game screen (ours-help). Every scenario starts its program afresh (Hexorbia with an empty settings
# folder; its start-up picture is skipped with a click once it is shown), gives the window the focus, lets it settle,
# then reads utime + stime from /proc for the program (with any children) and for the X server at the start and
# the end of the window. Start-up is the time from starting the program to the first moment its mapped window
# holds more than a handful of colours, so not a blank or background fill (first_frame.py, polling every few ms). Peak memory is VmHWM summed over the program's
# processes at the end. Neither program makes sound (no sound device; the peer is also started --no-sound).
set -euo pipefail

game=build/bin/hexorbia
peer=/usr/games/frozen-bubble
reps=3
window=20
settle=3
scenarios=(peer-play ours-demo peer-menu ours-rest ours-help)
while [ $# -gt 0 ]; do
  case $1 in
    --game) game=$2; shift 2 ;;
    --peer) peer=$2; shift 2 ;;
    --reps) reps=$2; shift 2 ;;
    --window) window=$2; shift 2 ;;
    --settle) settle=$2; shift 2 ;;
    --scenarios) read -r -a scenarios <<<"$2"; shift 2 ;;
    *) echo "usage: $0 [--game PROGRAM] [--peer PROGRAM] [--reps N] [--window S] [--settle S] [--scenarios \"NAME ...\"]" >&2
       exit 2 ;;
  esac
done
game=$(realpath "$game")
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb openbox xdotool import python3 "$game" "$peer"; do
  command -v "$tool" >/dev/null || { echo "compare_peer: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d)
source "$here/measure.sh"
xserver="" wm=""
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  [ -n "$xserver" ] && kill "$xserver" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The X server at the peer's own window size and more; the game's window then opens at its own 800 x 600.
read -r DISPLAY xserver wm < <(start_screen 1024x768)
export DISPLAY

# One scenario: start, first frame, focus, the scenario's own step, settle, measure; one line into $work/results.
run() {
  local scenario=$1 pid startup startcpu focused before after xbefore xafter wbefore wafter procs
  mkdir -p "$work/home" "$work/xdg-$scenario"
  rm -rf "$work/xdg-$scenario"/*
  case $scenario in
    peer-play) read -r pid startup win startcpu < <(HOME=$work/home python3 "$here/first_frame.py" '^Frozen-Bubble' -- \
                 "$peer" --no-sound --no-fullscreen --solo --no-time-limit) ;;
    peer-menu) read -r pid startup win startcpu < <(HOME=$work/home python3 "$here/first_frame.py" '^Frozen-Bubble' -- \
                 "$peer" --no-sound --no-fullscreen) ;;
    ours-*) read -r pid startup win startcpu < <(XDG_DATA_HOME=$work/xdg-$scenario python3 "$here/first_frame.py" \
              '^Hexorbia$' -- "$game") ;;
  esac
  xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win" 2>/dev/null || true
  case $scenario in
    ours-*)
      # A click on the start-up picture gives way to the game screen; the window then takes the game's size.
      xdotool mousemove --window "$win" 200 200 click 1
      for _ in $(seq 1 100); do
        xdotool getwindowgeometry "$win" 2>/dev/null | grep -q 'Geometry: 800x600' && break
        sleep 0.05
      done
      # The pointer rests on the panel below its buttons, where it starts nothing.
      xdotool mousemove --window "$win" 740 580 ;;
  esac
  case $scenario in
    ours-demo)
      # The panel's Demo button.
      xdotool mousemove --window "$win" 720 142 click 1
      sleep 0.2
      xdotool mousemove --window "$win" 740 580 ;;
    ours-help) xdotool key F1 ;;
  esac
  sleep "$settle"
  focused=$([ "$(xdotool getwindowfocus 2>/dev/null)" = "$win" ] && echo yes || echo no)
  mapfile -t procs < <(tree "$pid")
  before=$(cpu_ticks "${procs[@]}"); xbefore=$(cpu_ticks "$xserver"); wbefore=$(wakes "${procs[@]}")
  sleep "$window"
  mapfile -t procs < <(tree "$pid")
  after=$(cpu_ticks "${procs[@]}"); xafter=$(cpu_ticks "$xserver"); wafter=$(wakes "${procs[@]}")
  case $scenario in ours-*) import -window "$win" "$work/$scenario.png" 2>/dev/null || true ;; esac
  echo "$scenario $(( after - before )) $(( xafter - xbefore )) $(( wafter - wbefore )) $startup $(peak_kb "${procs[@]}") $focused $startcpu" \
    >>"$work/results"
  stop "$pid"
  sleep 1
}

echo "compare_peer: $reps repetitions of ${scenarios[*]}; ${window} s windows after ${settle} s; load now: $(cut -d' ' -f1-3 /proc/loadavg)" >&2
for rep in $(seq 1 "$reps"); do
  for s in "${scenarios[@]}"; do
    echo "  repetition $rep: $s" >&2
    run "$s"
  done
done

# The table: per scenario, min and median of each figure; then the ratios of the goals.
awk -v tps="$ticks_per_second" -v window="$window" -v load="$(cut -d' ' -f1-3 /proc/loadavg)" '
  function pct(t) { return 100 * t / tps / window }
'"$measure_awk_functions"'
  {
    s = $1; order[s] = order[s] ? order[s] : ++scenarios; names[order[s]] = s
    add(s " prog", pct($2)); add(s " x", pct($3)); add(s " both", pct($2 + $3)); add(s " wakes", $4 / window)
    add(s " start", $5); add(s " mem", $6 / 1024); if ($7 != "yes") unfocused[s]++; add(s " startcpu", $8)
  }
  END {
    printf "%-10s %17s %17s %17s %9s %15s %13s %9s\n", "", "program %core", "X server %core", "together %core", "wakes/s", "start-up ms", "start-up CPU", "peak MB"
    printf "%-10s %17s %17s %17s %9s %15s %13s %9s\n", "scenario", "min / median", "min / median", "min / median", "median", "min / median", "ms, median", "max"
    for (i = 1; i <= scenarios; i++) {
      s = names[i]
      maxmem = 0; for (j = 1; j <= count[s " mem"]; j++) if (val[s " mem", j] > maxmem) maxmem = val[s " mem", j]
      printf "%-10s %8.2f / %6.2f %8.2f / %6.2f %8.2f / %6.2f %9.0f %7.0f / %5.0f %13.0f %9.1f%s\n", s,
        mn(s " prog"), med(s " prog"), mn(s " x"), med(s " x"), mn(s " both"), med(s " both"), med(s " wakes"),
        mn(s " start"), med(s " start"), med(s " startcpu"), maxmem, unfocused[s] ? "  (not focused in " unfocused[s] " runs)" : ""
    }
    print ""
    if (count["ours-demo both"] && count["peer-play both"])
      printf "demo / peer in play, program + X server (goal <= 0.50): median %.2f, min %.2f\n",
        med("ours-demo both") / med("peer-play both"), mn("ours-demo both") / mn("peer-play both")
    if (count["ours-rest prog"]) printf "game screen at rest, program (goal < 1 %%): median %.2f %%\n", med("ours-rest prog")
    if (count["ours-help prog"]) printf "help open at rest, program: median %.2f %%, %.0f wakes/s\n", med("ours-help prog"), med("ours-help wakes")
    if (count["ours-rest start"] && count["peer-menu start"])
      printf "start-up / peer start-up on its menu (goal <= 0.25): median %.2f, min %.2f; processor time to it %.2f\n",
        med("ours-rest start") / med("peer-menu start"), mn("ours-rest start") / mn("peer-menu start"),
        med("ours-rest startcpu") / med("peer-menu startcpu")
    mo = 0; mp = 0
    for (k in count) { split(k, w, " "); if (w[2] != "mem") continue
      for (j = 1; j <= count[k]; j++) { if (w[1] ~ /^ours/ && val[k, j] > mo) mo = val[k, j]; if (w[1] ~ /^peer/ && val[k, j] > mp) mp = val[k, j] } }
    if (mo && mp) printf "peak memory / peer peak memory (goal <= 0.50): %.2f\n", mo / mp
    printf "(%d repetitions; load average at the end %s on %d cores)\n", count[names[1] " prog"], load, '"$(nproc)"'
  }' "$work/results"
# What our window showed at the end of each scenario's last window, for a look.
shots=${COMPARE_PEER_SHOTS:-/tmp/compare_peer}
mkdir -p "$shots" && cp "$work"/ours-*.png "$shots"/ 2>/dev/null || true
true
