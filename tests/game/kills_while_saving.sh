#!/usr/bin/env bash
# kill -9 of the game at random moments while it writes the settings file: after every computer move with
# autosave on, when a game ends, after a score is entered on the game-over screen, after a top-ten list is cleared,
# and at exit (hexplay on the headless desktop, and the real program in a virtual X server). After every kill the
# file must be there, decipher with a sound checksum and parse (tools/hexdat), be the old file or a new one that
# kept the player's options and every other list's records, and never be set aside as damaged; a new file that
# took the name entered holds its record, and a new file written after the clear holds no record of that list.
# Then two copies of hexplay writing one file at once, one or both killed at random moments: the file stays sound,
# no more than two temporary files are left, and it holds every record whose entry had finished before a kill.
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
source "$(dirname "$0")/ending_position.sh"
# A record of another list (variant 1) that every file must keep, and two of the first variant's list.
other_record='1-1-126\tOld Hand\t100\t500\n'
cleared_records='1-1-126\tCleared One\t0\t900\n1-1-126\tCleared Two\t0\t800\n'

# Two computer players (variant 6) save after every move.
computers_text() { settings_text 6 "${1:-}"; printf 'field = {\n\tplayer1=1\n\tplayer2=1\n}\n'; }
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

# Two copies of the game on one settings file, writing it at once, one or both killed at random moments. In turn:
# "scorers", two copies of the game-ending position each entering a name of its own (Ann, Bob) for the same score;
# "beside", a copy entering Win beside one where two computers play and save after every move. The test holds the
# file's lock while the copies read their start (for "beside" the ending, then the computers' game put in its
# place), so that neither writes before both have read: otherwise the second would go on with the game the first
# ended, and enter nothing.
pair=$work/pair.dat
computers_text "$other_record" >"$work/beside.txt" && seal "$work/beside.txt" "$work/beside.dat"
# The moment a copy has read the file shows as a state taken on its first tick.
for name in Ann Bob Win; do
  printf '1 state %s\n3100 click 89 448\n3300 click 330 300\n9100 type %s\n9200 key 13\n9400 key 13\n9600 close\n' \
    "$work/loaded-$name" $name >"$work/$name.play"
done
printf '1 state %s\n30000 close\n' "$work/loaded-Computers" >"$work/Computers.play"
declare -A pid_of pair_first pair_duration names_of=([scorers]="Ann Bob" [beside]="Win Computers")
# Starts the copy named $1. It does not inherit the test's hold of the lock (fd 9), which would last as long as
# the copy.
start_copy() {
  "$hexplay" --data "$data" --settings "$pair" "$work/$1.play" >"$work/out-$1.txt" 2>&1 9>&- &
  pid_of[$1]=$!
}
await_loaded() {
  local i
  for ((i = 0; i < 2000; i++)); do [ -e "$work/loaded-$1" ] && return; sleep 0.005; done
  fail "the copy of $1 did not start: $(tail -n 3 "$work/out-$1.txt")"
}
# Starts the two copies of the kind $1; their names go to $copies.
start_pair() {
  rm -f "$pair" "$pair".tmp-* "$work"/loaded-* "$(temps_before "$pair")"
  cp "$work/score.dat" "$pair"
  exec 9>"$pair.lock"
  flock -x 9
  read -r -a copies <<<"${names_of[$1]}"
  start_copy "${copies[0]}"
  if [ "$1" = beside ]; then
    await_loaded "${copies[0]}"
    cp "$work/beside.dat" "$pair.new" && mv "$pair.new" "$pair"
  fi
  start_copy "${copies[1]}"
  await_loaded "${copies[0]}"
  await_loaded "${copies[1]}"
  exec 9>&-
}
# The records of 1230 points in the table of the deciphered file $1, counted by name into the array named $2.
tally() {
  local -n count=$2
  local name
  count=()
  while read -r name; do count[$name]=$(( ${count[$name]:-0} + 1 )); done < <(awk '/^\t\tTable="/ {
      n = split(substr($0, 10), line, /\\n/)
      for (i = 1; i <= n; i++) if (split(line[i], f, /\\t/) == 4 && f[3] == "0" && f[4] == "1230") print f[2] }' "$1")
}

# After a round: every copy left alone ended by itself and its record is in the file; the file as it was right
# after each kill (a rename is all or nothing and a write of the other copy only adds records, so it holds exactly
# the records whose entry had finished) kept them all; no record is held twice, nor anything lost that both
# copies started with.
check_pair() {
  local kind=$1 label=$2 name killed_name
  shift 2
  local -A held snap
  total=$((total + 1))
  [ -e "$pair" ] || fail "$label: the settings file is gone"
  [ ! -e "$pair.bad" ] || fail "$label: a copy found the file damaged"
  "$hexdat" check --key settings "$pair" >/dev/null 2>"$work/check.txt" || fail "$label: $(cat "$work/check.txt")"
  check_temps "$pair" 2 "$label"
  "$hexdat" decipher --key settings "$pair" >"$work/now.txt"
  grep -q 'Autosave=1' "$work/now.txt" || fail "$label: autosave was lost"
  grep -qF 'Old Hand\t100\t500' "$work/now.txt" || fail "$label: the other list's record was lost"
  [ "$kind" = scorers ] || { grep -q 'player1=1' "$work/now.txt" && grep -q 'player2=1' "$work/now.txt"; } ||
    fail "$label: the computers' players were lost"
  tally "$work/now.txt" held
  for name in "${!held[@]}"; do
    (( ${held[$name]} == 1 )) || fail "$label: $name's record is in the file ${held[$name]} times"
  done
  for name in "${copies[@]}"; do
    [ "$name" = Computers ] || [[ " $* " == *" $name "* ]] || (( ${held[$name]:-0} == 1 )) ||
      fail "$label: $name entered a record and closed, and the record is not in the file"
  done
  for killed_name in "$@"; do
    "$hexdat" decipher --key settings "$work/snap-$killed_name.dat" >"$work/snap.txt"
    tally "$work/snap.txt" snap
    for name in "${!snap[@]}"; do
      (( ${held[$name]:-0} == 1 )) ||
        fail "$label: $name's record was in the file when $killed_name was killed, and is lost afterwards"
    done
  done
  # The name the file keeps came with its record.
  name=$(sed -n 's/^\t\tPlayerName="\(.*\)"$/\1/p' "$work/now.txt")
  [ "$name" = "Kill Test" ] || (( ${held[$name]:-0} == 1 )) ||
    fail "$label: the file keeps the name $name without its record"
  pair_records=$(( pair_records + ${#held[@]} ))
}

# Both copies to their end: how long a round takes, and when the file is first written.
calibrate_pair() {
  local kind=$1 copies start before first= name
  start_pair $kind
  start=$(now_ms)
  before=$(stat -c %.9Y "$pair")
  while kill -0 ${pid_of[${copies[0]}]} 2>/dev/null || kill -0 ${pid_of[${copies[1]}]} 2>/dev/null; do
    [ -z "$first" ] && [ "$(stat -c %.9Y "$pair")" != "$before" ] && first=$(( $(now_ms) - start ))
    sleep 0.005
  done
  for name in "${copies[@]}"; do
    wait ${pid_of[$name]} ||
      fail "$kind: the copy of $name ended with status $? without a kill: $(tail -n 3 "$work/out-$name.txt")"
  done
  pair_duration[$kind]=$(( $(now_ms) - start ))
  pair_first[$kind]=${first:-${pair_duration[$kind]}}
  check_pair $kind "$kind run to its end"
}

# One round: the copies named ($3...) killed at random moments from shortly before the first write to the end.
kill_pair() {
  local kind=$1 label=$2 copies name delay late start status
  shift 2
  start_pair $kind
  start=$(now_ms)
  local from=$(( ${pair_first[$kind]} * 8 / 10 ))
  local span=$(( ${pair_duration[$kind]} - from + 20 ))
  local -a when=()
  for name in "$@"; do when+=("$(( from + (RANDOM * 32768 + RANDOM) % span )) $name"); done
  while read -r delay name; do
    late=$(( $(now_ms) - start ))
    (( delay <= late )) || sleep_ms $(( delay - late ))
    kill -KILL ${pid_of[$name]} 2>/dev/null || true
    wait ${pid_of[$name]} 2>/dev/null || true
    cp "$pair" "$work/snap-$name.dat"
    label="$label, $name killed after $delay ms"
  done < <(printf '%s\n' "${when[@]}" | sort -n)
  for name in "${copies[@]}"; do
    [[ " $* " == *" $name "* ]] && continue
    status=0
    wait ${pid_of[$name]} || status=$?
    (( status == 0 )) || fail "$label: the copy of $name ended with status $status: $(tail -n 3 "$work/out-$name.txt")"
  done
  check_pair $kind "$label" "$@"
}

pair_records=0
pair_kinds=(scorers beside)
for kind in "${pair_kinds[@]}"; do
  calibrate_pair $kind
  echo "two copies, $kind: a round takes ${pair_duration[$kind]} ms, its first write at ${pair_first[$kind]} ms"
done
# The kinds in turn, and in another turn the first copy killed, the second, both: every pairing within six rounds.
pair_rounds=$(( kills / 5 ))
for i in $(seq 1 "$pair_rounds"); do
  kind=${pair_kinds[$(( (i - 1) % 2 ))]}
  read -r -a names <<<"${names_of[$kind]}"
  case $(( (i - 1) % 3 )) in
    0) victims=("${names[0]}") ;;
    1) victims=("${names[1]}") ;;
    2) victims=("${names[@]}") ;;
  esac
  kill_pair $kind "two copies, round $i ($kind)" "${victims[@]}"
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
echo "two copies at once: $pair_rounds rounds, $pair_records records entered found at their end"
echo "kills of hexplay: computers ${kills_of[computers]:-0}, game ending ${kills_of[ending]:-0}, score entered ${kills_of[score]:-0} ($with_record new files with the record), list cleared ${kills_of[clear]:-0} ($cleared new files after the clear); of the real program: $x_kills"
