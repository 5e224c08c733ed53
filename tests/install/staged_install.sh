#!/usr/bin/env bash
# Installs the build into a scratch folder (DESTDIR), checks the files a desktop expects there, runs the desktop
# entry and AppStream validators on them, and starts the staged program from another folder on a virtual X
# server: it finds its data and shows the game.
# Usage: staged_install.sh <build folder> <application id>
set -euo pipefail
build=$1
id=$2
for tool in desktop-file-validate appstreamcli; do
  command -v $tool >/dev/null || { echo "FAILED: $tool is missing (scripts/install-deps installs it)"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stage=$work/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr >"$work/install.txt"

fail=0
expect=(
  usr/share/games/hexorbia/main.dat usr/share/games/hexorbia/clp usr/share/games/hexorbia/wav
  usr/share/games/hexorbia/icons/hexorbia-64.png
  "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml"
  usr/share/man/man6/hexorbia.6.gz usr/share/doc/hexorbia/copyright usr/share/doc/hexorbia/changelog.gz
  "usr/share/icons/hicolor/scalable/apps/$id.svg"
)
for size in 16 24 32 48 64 128 256 512; do expect+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png"); done
for page in "$(dirname "$0")"/../../docs/*.html; do
  [ -e "$page" ] && expect+=("usr/share/doc/hexorbia/$(basename "$page")")
done
# Every shipped language: its catalogue, manual page, manual and the pictures that hold words.
languages=$(grep -v '^#' "$(dirname "$0")/../../po/LINGUAS" | xargs)
for language in $languages; do
  expect+=("usr/share/locale/$language/LC_MESSAGES/hexorbia.mo" "usr/share/man/$language/man6/hexorbia.6.gz"
           "usr/share/doc/hexorbia/manual.$language.html" "usr/share/games/hexorbia/clp/$language/but0.clp")
done
for file in "${expect[@]}"; do
  [ -e "$stage/$file" ] || { echo "FAILED: the install lacks $file"; fail=1; }
done
# Each icon file is the size its folder says.
for size in 16 48 256; do
  got=$(identify -format %wx%h "$stage/usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
  [ "$got" = "${size}x${size}" ] || { echo "FAILED: the ${size}x${size} icon is $got"; fail=1; }
done
for page in "$stage"/usr/share/man/man6/hexorbia.6.gz "$stage"/usr/share/man/*/man6/hexorbia.6.gz; do
  [ -e "$page" ] || continue
  zcat "$page" | man -l -Tutf8 - >/dev/null 2>"$work/man.txt" || true
  [ ! -s "$work/man.txt" ] || { echo "FAILED: the manual page $page has faults:"; cat "$work/man.txt"; fail=1; }
done
# The menu entry and the AppStream file carry the translations.
for language in $languages; do
  grep -q "^Comment\[$language\]=" "$stage/usr/share/applications/$id.desktop" ||
    { echo "FAILED: the desktop entry has no $language comment"; fail=1; }
  grep -q "xml:lang=\"$language\"" "$stage/usr/share/metainfo/$id.metainfo.xml" ||
    { echo "FAILED: the AppStream file has no $language text"; fail=1; }
done

echo "desktop-file-validate:"
desktop-file-validate "$stage/usr/share/applications/$id.desktop" || { echo "FAILED: the desktop entry is not valid"; fail=1; }
echo "appstreamcli validate --no-net:"
appstreamcli validate --no-net "$stage/usr/share/metainfo/$id.metainfo.xml" || { echo "FAILED: the AppStream file is not valid"; fail=1; }

program=$stage/usr/games/hexorbia
if [ ! -x "$program" ]; then
  echo "the game program is not part of this build: its start from the staged install was not tried"
  exit $fail
fi
source "$(dirname "$0")/../x_window_prelude.sh"
mkdir -p "$work/elsewhere" "$work/home"
cat >"$work/run.sh" <<'INNER'
set -euo pipefail
source "$X_WINDOW_WAIT"
program=$1 work=$2
cd "$work/elsewhere"
HOME="$work/home" XDG_DATA_HOME= "$program" >"$work/out.txt" 2>"$work/err.txt" &
pid=$!
await_window "Hexorbia"
sleep 3
import -window "$window" "$work/shot.png"
kill -TERM $pid
ended $pid >"$work/status.txt"
INNER
xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/run.sh" "$program" "$work"
cat "$work/err.txt"
colours=$(convert "$work/shot.png" -format %k info:)
[ "$colours" -gt 50 ] || { echo "FAILED: the staged game's window shows $colours colours, not the game"; fail=1; }
status=$(cat "$work/status.txt")
[ "$status" = 0 ] || { echo "FAILED: the staged game ended with status $status when asked to close"; fail=1; }
mkdir -p "$build/review" && cp "$work/shot.png" "$build/review/staged-install-game.png"
exit $fail
