#!/usr/bin/env bash
# kill -9 of the game at random moments while it writes the settings file: after every computer move with
# autosave on, when a game ends, after a score is entered on the game-over screen, after a top-ten list is cleared,
# and at exit (hexplay on the headless desktop, and the real program in a virtual X server). After every kill the
# file must be there, decipher with a sound checksum and parse (tools/hexdat), be the old file or a new one that
# kept the player's options and every other list's records, and never be set aside as damaged; a new file that
# took the name entered holds its record, and a new file written after the clear holds no record of that list.
# Usage: kills_while_saving.sh <hexplay> <hexorbia> <hexdat> <data folder> [KILLS] [SEED]
set -euo pipefail
hexplay=$1 game=$2 hexdat=$3 data=$4 kills=${5:-20} seed=${6:-$$}
RANDOM=$seed
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "kills: $kills, seed: $seed"

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
sleep_ms() { sleep "$(printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000)))"; }
fail() { echo "FAILED: $*"; exit 1; }
# The options, and the score table given (empty by default).
settings_text() {
  printf 'Game = {\n\tOptions = {\n\t\tAutosave=1\n\t\tGameKind=%d\n\t\tPlayerName="Kill Test"\n\t}\n' "$1"
  printf '\tScores = {\n\t\tTable="%s"\n\t}\n}\n' "${2:-}"
}
# A record of another list (variant 1) that every file must keep, and two of the first variant's list.
other_record='1-1-126\tOld Hand\t100\t500\n'
cleared_records='1-1-126\tCleared One\t0\t900\n1-1-126\tCleared Two\t0\t800\n'

# Two computer players (variant 6) save after every move.
computers_text() { settings_text 6; printf 'field = {\n\tplayer1=1\n\tplayer2=1\n}\n'; }
# One player with a sphere already on the outermost ring and the shooters holding its colour: the first shot
# that removes nothing ends the game.
ending_text() {
  local cells
  cells=$(awk 'BEGIN { for (r = 0; r < 23; r++) for (c = 0; c < 23; c++) {
      v = (r == 9 || r == 13) ? (c >= 10 && c <= 12) : (r == 10 || r == 12) ? (c >= 10 && c <= 13) : r == 11 && c >= 9 && c <= 13
      printf "%s%d", (r || c) ? " " : "", v ? 100 : (r == 0 && c == 6) ? 2 : 0 } }')
  settings_text 0 "${1:-}"
  printf 'field = {\n\tball_colors=[%s]\n\tcurrent_player=0\n\tcurrent_shooter=1\n\tnext_colors=[2 2 2 2 2 2]\n' "$cells"
  printf '\tplayer_scores=[1230 0 0 0 0 0]\n\tsaved=1\n'
  for s in 0 1 2 3 4 5; do
    printf '\tshooter%d = {\n\t\tlast_color=2\n\t\tmax_try_count=5\n\t\tstate=%d\n\t\ttry_count=5\n\t}\n' $s $((s % 2 * 2))
  done
  printf '}\n'
}
seal() { "$hexdat" encipher --key settings "$1" "$2" >/dev/null; }
computers_text >"$work/computers.txt" && seal "$work/computers.txt" "$work/computers.dat"
ending_text >"$work/ending.txt" && seal "$work/ending.txt" "$work/ending.dat"
# The same ending with a record of another list kept; the score of 1230 earns a place and a name is entered.
ending_text "$other_record" >"$work/score.txt" && seal "$work/score.txt" "$work/score.dat"
# A list of two records to clear, beside the other list.
settings_text 0 "$cleared_records$other_record" >"$work/clear.txt" && seal "$work/clear.txt" "$work/clear.dat"
printf '30000 close\n' >"$work/computers.play"
# Shooter 1 fires at the board; the game ends and a new one starts; then the window is closed.
printf '3100 click 89 448\n3300 click 330 300\n9100 close\n' >"$work/ending.play"
# The same, then "Win" typed over the name kept in the entry, which it replaces (the entry opens with it
# selected); Enter stores the record and opens the top ten, Enter closes it.
printf '3100 click 89 448\n3300 click 330 300\n9100 type Win\n9200 key 13\n9400 key 13\n9600 close\n' >"$work/score.play"
# The top-ten button, Clear where the top ten shows it, Enter confirms and closes the list, a while in the game.
cp "$work/clear.dat" "$work/probe.dat"
printf '3000 click 700 478\n3300 state %s\n3400 close\n' "$work/top.txt" >"$work/probe.play"
"$hexplay" --data "$data" --settings "$work/probe.dat" "$work/probe.play" >/dev/null 2>&1 || fail "the top ten did not open"
read -r _ shown clear_x clear_y < <(grep '^clear ' "$work/top.txt") && [ "$shown" = 1 ] || fail "no Clear button on the top ten"
printf '3000 click 700 478\n3300 click %d %d\n3500 key 13\n3700 key 13\n6000 close\n' "$clear_x" "$clear_y" >"$work/clear.play"

hits=0 changed=0 total=0 with_record=0 cleared=0
# The temporary files of writes under way or killed (each write makes one of its own name), one name a line.
temps() { compgen -G "$1.tmp-*" || true; }
# A write removes the temporary files that killed writes left before it makes its own: after a kill there are at
# most as many as there were copies writing. A name not there before the run is a save the kill cut short.
check_temps() {
  local file=$1 most=$2 label=$3 before
  before=$(temps_before "$file")
  temps "$file" >"$work/temps-now"
  (( $(wc -l <"$work/temps-now") <= most )) || fail "$label: temporary files pile up: $(tr '\n' ' ' <"$work/temps-now")"
  [ -z "$(comm -13 "$before" "$work/temps-now")" ] || hits=$((hits + 1))
  mv "$work/temps-now" "$before"
}
# Where the names there before the next run of the file $1 are kept (empty at first).
temps_before() {
  local before=$work/$(basename "$1").temps
  [ -e "$before" ] || : >"$before"
  echo "$before"
}
# The file after a kill: present, sound, and either the old one or a new one that kept the options.
check() {
  local file=$1 old=$2 kind=$3 label=$4
  total=$((total + 1))
  [ -e "$file" ] || fail "$label: the settings file is gone"
  [ ! -e "$file.bad" ] || fail "$label: the game found its own file damaged"
  "$hexdat" check --key settings "$file" >/dev/null 2>"$work/check.txt" || fail "$label: $(cat "$work/check.txt")"
  check_temps "$file" 1 "$label"
  cmp -s "$file" "$old" && return
  changed=$((changed + 1))
  "$hexdat" decipher --key settings "$file" >"$work/now.txt"
  grep -q 'Autosave=1' "$work/now.txt" || fail "$label: autosave was lost"
  if [ "$kind" = score ] && grep -q 'PlayerName="Win"' "$work/now.txt"; then
    grep -qF 'Win\t0\t1230' "$work/now.txt" || fail "$label: the name entered is kept but its record is not"
    with_record=$((with_record + 1))
  else
    grep -q 'PlayerName="Kill Test"' "$work/now.txt" || fail "$label: the player's name was lost"
  fi
  if [ "$kind" = score ] || [ "$kind" = clear ]; then
    grep -qF 'Old Hand\t100\t500' "$work/now.txt" || fail "$label: the other list's record was lost"
  fi
  if [ "$kind" = clear ]; then
    # The clear is the first save of its run: every new file comes after it.
    ! grep -q 'Cleared One\|Cleared Two' "$work/now.txt" || fail "$label: a file written after the clear holds the list"
    cleared=$((cleared + 1))
  fi
  if [ "$kind" = computers ]; then
    grep -q 'GameKind=6' "$work/now.txt" && grep -q 'player1=1' "$work/now.txt" && grep -q 'player2=1' "$work/now.txt" ||
      fail "$label: the two-player options were lost"
  fi
}

# Runs a hexplay scenario once to the end, to learn how long it takes and when it first writes the file.
declare -A first_save duration
calibrate() {
  local kind=$1 file=$work/calibrate.dat
  cp "$work/$kind.dat" "$file"
  local before start
  before=$(stat -c %.9Y "$file")
  start=$(now_ms)
  "$hexplay" --data "$data" --settings "$file" "$work/$kind.play" >/dev/null 2>&1 &
  local pid=$! first=
  while kill -0 $pid 2>/dev/null; do
    [ -z "$first" ] && [ "$(stat -c %.9Y "$file")" != "$before" ] && first=$(( $(now_ms) - start ))
    sleep 0.005
  done
  wait $pid || fail "$kind: hexplay ended with status $? without a kill"
  duration[$kind]=$(( $(now_ms) - start ))
  # A busy machine may miss saves that come just before the end.
  first_save[$kind]=${first:-${duration[$kind]}}
  check "$file" "$work/$kind.dat" "$kind" "$kind run to its end"
  # Left to finish, the run has entered its score or cleared its list.
  if [ "$kind" = score ]; then
    grep -q 'PlayerName="Win"' "$work/now.txt" || fail "score run to its end: the record was not kept"
  elif [ "$kind" = clear ]; then
    cmp -s "$file" "$work/$kind.dat" && fail "clear run to its end: the list was not cleared"
  fi
  rm -f "$file" "$file".tmp-* "$file.lock" "$(temps_before "$file")"
}

# Lets up to two saves finish, waits until the next one has begun (its temp file appears), lets it go on for a
# random few microseconds (a save takes about as long as a hundred turns of the spin: about half the kills land
# inside it), and kills.
kill_in_save() {
  local pid=$1 file=$2 skip
  for ((skip = RANDOM % 3; skip >= 0; skip--)); do
    while kill -0 $pid 2>/dev/null && ! compgen -G "$file.tmp-*" >/dev/null; do :; done
    (( skip == 0 )) && break
    while kill -0 $pid 2>/dev/null && compgen -G "$file.tmp-*" >/dev/null; do :; done
  done
  for ((spin = RANDOM % 120; spin > 0; spin--)); do :; done
  kill -KILL $pid 2>/dev/null || true
}

# One kill of hexplay: at a random moment between shortly before its first save and its end, or (timing
# "save") just as a save has begun.
kill_hexplay() {
  local kind=$1 file=$2 timing=$3 label=$4
  local from=$(( ${first_save[$kind]} * 8 / 10 ))
  local span=$(( ${duration[$kind]} - from + 20 ))
  local delay=$(( from + (RANDOM * 32768 + RANDOM) % span ))
  cp "$file" "$work/old.dat"
  # A temporary file a killed save left would look like a save begun.
  [ "$timing" = save ] && rm -f "$file".tmp-* "$(temps_before "$file")"
  "$hexplay" --data "$data" --settings "$file" "$work/$kind.play" >/dev/null 2>&1 &
  local pid=$!
  if [ "$timing" = save ]; then
    # Asleep through most of the start-up, so the watch does not take a processor from the game.
    sleep_ms $(( ${first_save[$kind]} * 6 / 10 ))
    kill_in_save $pid "$file"
    label="$label, as a save began"
  else
    sleep_ms $delay
    kill -KILL $pid 2>/dev/null || true
    label="$label, after $delay ms"
  fi
  wait $pid 2>/dev/null || true
  check "$file" "$work/old.dat" "$kind" "$label"
}

x_kills=0
command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v xwininfo >/dev/null && x_kills=$(( (kills + 9) / 10 ))
hexplay_kills=$((kills - x_kills))

kinds=(computers ending score clear)
declare -A kills_of
for kind in "${kinds[@]}"; do
  calibrate $kind
  echo "hexplay: the $kind run takes ${duration[$kind]} ms, its first save at ${first_save[$kind]} ms"
done

# The computers' game goes on from wherever the last kill left it; the others start afresh every time. The
# kinds take turns, four kills at random moments, then four as a save begins.
cp "$work/computers.dat" "$work/chain.dat"
for i in $(seq 1 "$hexplay_kills"); do
  timing=$( (( (i - 1) / 4 % 2 )) && echo save || echo random )
  kind=${kinds[$(( (i - 1) % 4 ))]}
  kills_of[$kind]=$(( ${kills_of[$kind]:-0} + 1 ))
  if [ $kind = computers ]; then
    kill_hexplay computers "$work/chain.dat" $timing "kill $i (computers)"
  else
    cp "$work/$kind.dat" "$work/single.dat"
    kill_hexplay $kind "$work/single.dat" $timing "kill $i ($kind)"
  fi
done

# The real program: computers playing in a focused window, then killed outright or while it saves at exit.
kill_real() {
  local file=$1 label=$2
  cp "$file" "$work/old.dat"
  "$game" >>"$work/game.txt" 2>&1 &
  local pid=$! window how=
  await_window '^Hexorbia$' 60 || true
  # A move or two of the computers, each saved.
  sleep_ms $(( 300 + RANDOM % 2000 ))
  kill -0 $pid 2>/dev/null || fail "$label: the game ended by itself: $(tail -n 5 "$work/game.txt")"
  if (( RANDOM % 2 )); then
    rm -f "$file".tmp-* "$(temps_before "$file")"
    kill -TERM $pid
    kill_in_save $pid "$file"
    how="SIGTERM, as the save at exit began, "
  else
    kill -KILL $pid 2>/dev/null || true
  fi
  wait $pid 2>/dev/null || true
  check "$file" "$work/old.dat" computers "$label (${how}kill -9)"
}

if (( x_kills > 0 )); then
  source "$(dirname "$0")/../x_window_wait.sh"
  Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$work/display" 2>"$work/xvfb.txt" &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
  for t in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || fail "the virtual X server did not start: $(cat "$work/xvfb.txt")"
  export DISPLAY=:$(cat "$work/display") XDG_DATA_HOME=$work/xdg
  mkdir -p "$XDG_DATA_HOME/hexorbia"
  real=$XDG_DATA_HOME/hexorbia/hexorbia.dat
  cp "$work/computers.dat" "$real"
  for i in $(seq 1 "$x_kills"); do kill_real "$real" "real program, kill $i"; done
fi
echo "kill -9: $total files checked, $changed of them newly written, $hits kills left a save half done (the temp file); none lost or damaged"
echo "kills of hexplay: computers ${kills_of[computers]:-0}, game ending ${kills_of[ending]:-0}, score entered ${kills_of[score]:-0} ($with_record new files with the record), list cleared ${kills_of[clear]:-0} ($cleared new files after the clear); of the real program: $x_kills"
