# A saved game and the shot a test fires in a real window, prepared headless, for the real-window tests that
# check a scaled picture and a click through it. Sourced, not run; the caller has set $work, $hexplay, $hexdat
# and $data.

# Makes $work/saved.dat (one move played with autosave on, seed 1) and $work/one.png (that game restored at 1x
# once its board has faded in), and sets $sx $sy (the shooter to pick, in game pixels) and $col $row (the cell
# where a shot from it at (380, 250) lands, as the model says). Lines given ("TIME ACTION ...", before 5000 ms)
# are played in that game too, after the 1x picture is taken.
prepare_shot() {
  printf 'Game = {\n\tOptions = {\n\t\tAutosave=1\n\t}\n\tScores = {\n\t\tTable=""\n\t}\n}\n' >"$work/options.txt"
  "$hexdat" encipher --key settings "$work/options.txt" "$work/saved.dat"
  printf '3000 click 344 595\n3200 click 300 330\n9000 close\n' >"$work/first.txt"
  "$hexplay" --data "$data" --settings "$work/saved.dat" "$work/first.txt"
  printf '2500 state %s/state.txt\n2500 predict 380 250 %s/predict.txt\n4000 shot %s/one.png\n' \
    "$work" "$work" "$work" >"$work/p.txt"
  printf '%s\n' "$@" >>"$work/p.txt"
  echo "5000 close" >>"$work/p.txt"
  cp "$work/saved.dat" "$work/copy.dat"
  "$hexplay" --data "$data" --settings "$work/copy.dat" "$work/p.txt"
  local lands shooter
  read -r lands col row <"$work/predict.txt"
  [ "$lands" = lands ] || { echo "FAILED: the prepared shot does not land: $lands"; exit 1; }
  shooter=$(awk '$1 == "shooter" { print $2 }' "$work/state.txt")
  read -r sx sy < <(awk -v s="shooter$shooter" '$1 == s { print $9, $10 }' "$work/state.txt")
}
