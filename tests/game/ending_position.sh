# Settings files for the tests that play the real program or hexplay: the options, a score table, and a game that
# one shot ends with a score that earns a place in the top ten. Sourced, not run.

# The options, and the score table given (empty by default).
settings_text() {
  printf 'Game = {\n\tOptions = {\n\t\tAutosave=1\n\t\tGameKind=%d\n\t\tPlayerName="Kill Test"\n\t}\n' "$1"
  printf '\tScores = {\n\t\tTable="%s"\n\t}\n}\n' "${2:-}"
}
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
