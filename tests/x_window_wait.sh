# Waiting on the program under test inside the virtual X server, for the inner scripts of the real-window tests
# (the prelude names this file in $X_WINDOW_WAIT). Sourced, not run.

# Sets $window to the first window whose name matches $1 once it can be seen, and gives it the keyboard. The
# window exists before it is shown, and a slow sanitizer build takes a while to open it: up to $2 seconds
# (default 30) for it to exist, 30 more for it to show. Fails when there is no such window (xwininfo without one
# would wait for a click on the screen).
await_window() {
  local i
  window=$(timeout "${2:-30}" xdotool search --sync --name "$1" | head -n 1)
  [ -n "$window" ] || return 1
  for i in $(seq 1 300); do xwininfo -id "$window" | grep -q IsViewable && break; sleep 0.1; done
  xdotool windowfocus --sync "$window" 2>/dev/null || true
}

# Prints the exit status of process $1 once it has ended, or "still running" after killing it when it has not
# ended within $2 tenths of a second (default 100). Call it without a subshell: only its parent may wait for it.
ended() {
  local i status=0
  for i in $(seq 1 "${2:-100}"); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$1" 2>/dev/null; then
    kill -KILL "$1"
    echo "still running"
    return
  fi
  wait "$1" || status=$?
  echo "$status"
}

# The start-up picture of $window skipped with a key (without the focus it goes by itself after six seconds),
# then up to ten seconds for the game's 800-pixel window, and four more while the board fades in ring by ring
# and the next-colour spheres follow.
await_board() {
  local i
  xdotool key space 2>/dev/null || true
  for i in $(seq 1 100); do
    xwininfo -id "$window" | grep -q 'Width: 800' && break
    sleep 0.1
  done
  sleep 4
}

# Starts the game ($1, further arguments after it; the caller has set $work and $hexdat) in the background with a
# fresh settings file of its own under $XDG_DATA_HOME holding autosave on and an empty top ten, its output added
# to $work/out.txt; sets $settings and $pid, and waits for its window and its board.
start_autosaved_game() {
  local game=$1
  shift
  settings=$XDG_DATA_HOME/hexorbia/hexorbia.dat
  mkdir -p "$(dirname "$settings")"
  printf 'Game = {\n\tOptions = {\n\t\tAutosave=1\n\t}\n\tScores = {\n\t\tTable=""\n\t}\n}\n' >"$work/options.txt"
  "$hexdat" encipher --key settings "$work/options.txt" "$settings"
  "$game" "$@" >>"$work/out.txt" 2>&1 &
  pid=$!
  await_window '^Hexorbia$' 60
  await_board
}

# In a real window showing the game one shot ends (tests/game/ending_position.sh): shooter 1 fires at the board,
# nothing is removed and the game ends; the name typed replaces the one offered and Enter stores the record,
# opening the top ten.
end_game_with_name() {
  xdotool mousemove --window "$1" 89 448 click 1
  sleep 0.3
  xdotool mousemove --window "$1" 330 300 click 1
  sleep 7
  xdotool type --delay 100 "$2"
  xdotool key Return
}
