#!/usr/bin/env bash
# The layer check on a small made-up project: an include against the links, a private link, a cycle, a clean tree.
set -uo pipefail
check=${1:?path of hex_layercheck}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
mkdir -p "$work/src/low" "$work/src/mid" "$work/src/top" "$work/tests/low" "$work/tests/top"
printf '#pragma once\n' >"$work/src/low/low.h"
printf '#include "low/low.h"\n' >"$work/src/low/low.cpp"
printf '#pragma once\n#include "low/low.h"\n' >"$work/src/mid/mid.h"
printf '#include "mid/mid.h"\n' >"$work/src/mid/mid.cpp"
printf '#include "mid/mid.h"\n' >"$work/src/top/top.cpp"
printf '#pragma once\n' >"$work/tests/low/low_fixture.h"
printf '#include "top/top.h"\n#include "low/low_fixture.h"\n' >"$work/tests/top/top_test.cpp"
printf '#pragma once\n' >"$work/src/top/top.h"

# graph NAME:DIR:LINKS:PUBLIC ... (links separated by commas)
graph() {
  local out="$work/graph.txt"
  : >"$out"
  for spec in "$@"; do
    IFS=: read -r name dir links publics <<<"$spec"
    printf 'target\t%s\tSTATIC_LIBRARY\t%s\n' "$name" "$work/$dir" >>"$out"
    printf 'SOURCES\t%s\n' "$(ls "$work/$dir"/*.cpp 2>/dev/null | tr '\n' ';')" >>"$out"
    [ -n "$links" ] && printf 'LINK_LIBRARIES\t%s\n' "${links//,/;}" >>"$out"
    [ -n "$publics" ] && printf 'INTERFACE_LINK_LIBRARIES\t%s\n' "${publics//,/;}" >>"$out"
    printf 'INTERFACE_INCLUDE_DIRECTORIES\t%s;%s\n' "$work/src" "$work/tests" >>"$out"
  done
}
expect() {  # expect STATUS WORDS-IN-OUTPUT DESCRIPTION
  "$check" "$work/graph.txt" "$work" >"$work/out" 2>&1
  local got=$?
  if [ "$got" != "$1" ] || ! grep -q -- "$2" "$work/out"; then
    echo "FAIL: $3: exit $got (wanted $1), output:"; cat "$work/out"; failures=$((failures + 1))
  fi
}

graph low:src/low:: mid:src/mid:low:low top:src/top:mid:mid test_top:tests/top:top:
expect 0 "include only what their links allow" "a clean tree"

# top links mid privately: its test may not reach down to low, nor to low's test helpers.
graph low:src/low:: mid:src/mid:low:low 'top:src/top:mid:$<LINK_ONLY:mid>' test_top:tests/top:top:
expect 1 "tests/top/top_test.cpp:2: includes tests/low/low_fixture.h" "a private link hides what is below it"

# low includes mid's header without linking it.
printf '#include "mid/mid.h"\n' >>"$work/src/low/low.cpp"
graph low:src/low:: mid:src/mid:low:low top:src/top:mid:mid test_top:tests/top:top:
expect 1 "src/low/low.cpp:2: includes src/mid/mid.h of mid, which low does not link" "an include upwards"

graph low:src/low:top:top mid:src/mid:low:low top:src/top:mid:mid test_top:tests/top:top:
expect 1 "cycle: low -> top -> mid -> low" "a cycle"

[ "$failures" = 0 ] && echo "layer check: all cases behave"
exit $((failures != 0))
