#!/usr/bin/env bash
# The real program in the player's language, on a machine whose only locales are C and POSIX: with LANGUAGE set
# to a shipped language its panel differs from the English one, with an unknown language it is the English one.
# Each run's game is saved in <build>/review/lang/ for a look, with its options and help too when
# LANGUAGE_REVIEW_SCREENS is set.
# Usage: language_on_x.sh <program> <build folder> <language>...   (English runs first, without LANGUAGE)
set -euo pipefail
program=$1 build=$2
shift 2
source "$(dirname "$0")/../x_window_prelude.sh"
cat >"$work/run.sh" <<'INNER'
set -euo pipefail
source "$X_WINDOW_WAIT"
program=$1 work=$2 language=$3
mkdir -p "$work/home-$language"
unset LC_ALL LC_MESSAGES LANGUAGE
export LANG=C
[ "$language" = en ] || export LANGUAGE=$language
HOME="$work/home-$language" XDG_DATA_HOME= "$program" >"$work/out-$language.txt" 2>&1 &
pid=$!
await_window '^Hexorbia$' 60
# The panel's words are there as soon as the game's window is: no need to wait for the board.
xdotool key space 2>/dev/null || true
for i in $(seq 1 100); do xwininfo -id "$window" | grep -q 'Width: 800' && break; sleep 0.1; done
sleep 0.5
import -window "$window" "$work/$language-game.png"
if [ -n "${LANGUAGE_REVIEW_SCREENS:-}" ]; then
  xdotool key o; sleep 1
  import -window "$window" "$work/$language-options.png"
  xdotool key Escape F1; sleep 1
  import -window "$window" "$work/$language-help.png"
fi
kill -TERM $pid
ended $pid >"$work/status-$language.txt"
INNER
for language in en "$@"; do
  xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/run.sh" "$program" "$work" "$language"
done
mkdir -p "$build/review/lang"
cp "$work"/*.png "$build/review/lang/"
fail=0
# The panel's buttons New Game, Demo and Options, which hold words and nothing that changes from run to run.
buttons() { convert "$work/$1-game.png" -crop 100x85+689+100 +repage "$work/$1-buttons.png"; }
buttons en
for language in "$@"; do
  buttons "$language"
  differing=$(compare -metric AE "$work/en-buttons.png" "$work/$language-buttons.png" null: 2>&1 || true)
  if [ -d "$build/share/locale/${language%%_*}" ]; then
    [ "$differing" != 0 ] || { echo "FAILED: LANGUAGE=$language shows the English panel"; fail=1; }
  else
    [ "$differing" = 0 ] || { echo "FAILED: LANGUAGE=$language, no shipped language, differs from English in $differing pixels"; fail=1; }
  fi
  [ "$(cat "$work/status-$language.txt")" = 0 ] || { echo "FAILED: the game in $language did not end when asked"; fail=1; }
done
[ $fail = 0 ] && echo "the panel follows LANGUAGE: $*"
exit $fail
