# Shared start of the tests that drive a real window in a virtual X server: checks the X tools, makes the
# scratch folder $work (with an empty clp/ inside), removed when the test ends, and exports X_WINDOW_WAIT, the
# helpers their inner scripts source to wait for the window and for the program's end. Sourced, not run.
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
