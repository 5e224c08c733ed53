# Shared start of the tests that drive a real window in a virtual X server: checks the X tools, makes the
# scratch folder $work (with an empty clp/ inside), removed when the test ends, and exports X_WINDOW_WAIT, the
# helpers their inner scripts source to wait for the window and for the program's end; then the checks of the
# doubled window and of full screen. Sourced, not run.
if ! command -v xvfb-run >/dev/null; then
  echo "SKIPPED: xvfb-run is not installed (scripts/install-deps installs it); the real window was not tested"
  exit 77
fi
for tool in xdotool xwininfo import convert; do
  command -v $tool >/dev/null || { echo "FAILED: $tool is missing (scripts/install-deps installs it)"; exit 1; }
done

X_WINDOW_WAIT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/x_window_wait.sh"
export X_WINDOW_WAIT

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/clp"

# Every game pixel doubled exactly: the 1x picture $1 blown up by pixel repetition is the 2x window $2, bit for
# bit. Says what differs and fails otherwise.
check_doubled() {
  convert "$1" -sample 200% "$work/one-doubled.png"
  local differing
  differing=$(compare -metric AE "$work/one-doubled.png" "$2" null: 2>&1 || true)
  [ "$differing" = 0 ] || { echo "FAILED: the 2x window differs from the 1x picture doubled in $differing pixels"; return 1; }
}

# F11 on a 2560 x 1600 screen, from $work/size-full.txt, $work/screen-full.png and $work/size-back.txt: the whole
# screen, the 4:3 picture 2133 pixels wide in the middle with black bars of 213 pixels on both sides, then the
# 1600 x 1200 window back. Says what is wrong and fails then.
check_full_screen() {
  local ok=0 x
  [ "$(cat "$work/size-full.txt")" = 2560x1600 ] || { echo "FAILED: F11 gave a window of $(cat "$work/size-full.txt")"; ok=1; }
  # The pixels at x = 5, 200, 2360, 2555 (bars), then 230, 1280, 2330 (picture) on the middle row, read at once.
  local -a at=(5 200 2360 2555 230 1280 2330) px
  read -r -a px < <(convert "$work/screen-full.png" -format "$(printf '%%[pixel:p{%d,800}] ' "${at[@]}")" info:)
  for x in 0 1 2 3; do
    [ "${px[x]}" = "srgb(0,0,0)" ] || { echo "FAILED: full screen x=${at[x]} is ${px[x]}, not a black bar"; ok=1; }
  done
  for x in 4 5 6; do
    [ "${px[x]}" != "srgb(0,0,0)" ] || { echo "FAILED: full screen x=${at[x]} is black: the picture is not centred across"; ok=1; }
  done
  [ "$(cat "$work/size-back.txt")" = 1600x1200 ] || { echo "FAILED: F11 again left a window of $(cat "$work/size-back.txt")"; ok=1; }
  return $ok
}
