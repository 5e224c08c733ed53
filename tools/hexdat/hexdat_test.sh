#!/usr/bin/env bash
# hexdat on a settings file: text out, edit, back in, read again; bad files give one line and exit 1.
set -uo pipefail
hexdat=${1:?path of hexdat}
fixtures=${2:?path of hexdat_fixtures}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
expect() {  # expect WANTED_STATUS DESCRIPTION command...
  local want=$1 what=$2
  shift 2
  "$@" >"$work/out" 2>"$work/err"
  local got=$?
  if [ "$got" != "$want" ]; then
    echo "FAIL: $what: exit $got, wanted $want"; cat "$work/err"; failures=$((failures + 1))
  elif [ "$want" = 1 ] && [ "$(wc -l <"$work/err")" != 1 ]; then
    echo "FAIL: $what: wanted one line of error, got:"; cat "$work/err"; failures=$((failures + 1))
  fi
}

printf 'Game = {\n\tOptions = {\n\t\tLevel=1\n\t\tSound=1\n\t}\n\tScores = {\n\t\tTable="1-1-126\\tAnn\\t100\\t420\\n"\n\t}\n}\n' >"$work/settings.txt"
expect 0 "encipher by file name" "$hexdat" encipher "$work/settings.txt" "$work/hexorbia.dat"
expect 0 "check" "$hexdat" check "$work/hexorbia.dat"
expect 0 "decipher" "$hexdat" decipher "$work/hexorbia.dat" "$work/back.txt"
cmp -s "$work/settings.txt" "$work/back.txt" || { echo "FAIL: text changed on the way"; failures=$((failures + 1)); }

sed 's/Level=1/Level=2/' "$work/back.txt" >"$work/edited.txt"
expect 0 "encipher an edit" "$hexdat" encipher "$work/edited.txt" "$work/hexorbia.dat"
expect 0 "decipher to stdout" "$hexdat" decipher "$work/hexorbia.dat"
grep -q 'Level=2' "$work/out" || { echo "FAIL: edit not kept"; failures=$((failures + 1)); }
expect 0 "explicit key on another name" "$hexdat" encipher --key settings "$work/edited.txt" "$work/copy.bin"
expect 0 "check with explicit key" "$hexdat" check --key settings "$work/copy.bin"

expect 1 "wrong key" "$hexdat" check --key definitions "$work/hexorbia.dat"
printf 'X' | dd of="$work/hexorbia.dat" bs=1 seek=3 conv=notrunc status=none
expect 1 "damaged file" "$hexdat" check "$work/hexorbia.dat"
expect 1 "missing file" "$hexdat" decipher "$work/nothing/hexorbia.dat"
expect 1 "unknown name" "$hexdat" check "$work/copy.bin"
expect 1 "unknown key" "$hexdat" check --key picture "$work/copy.bin"
head -c 5000 /dev/urandom >"$work/main.dat"
expect 1 "noise" "$hexdat" check "$work/main.dat"
# Texts that decipher but do not read to their end are damaged: the game keeps such a file aside.
"$fixtures" "$work" || { echo "FAIL: the fixtures were not written"; failures=$((failures + 1)); }
for where in start middle end; do
  expect 1 "a NUL at the $where" "$hexdat" check --key settings "$work/nul-$where.hexorbia.dat"
  grep -q "damaged" "$work/err" || { echo "FAIL: a NUL at the $where is not called damaged"; cat "$work/err"; failures=$((failures + 1)); }
done
printf 'a = {' >"$work/bad.txt"
expect 1 "text that does not parse" "$hexdat" encipher "$work/bad.txt" "$work/main.dat"
expect 2 "no command" "$hexdat"
exit $((failures > 0))
