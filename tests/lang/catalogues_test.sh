#!/usr/bin/env bash
# The shipped catalogues against the sources: po/hexorbia.pot holds exactly the texts xgettext finds now, every
# language translates all of them (an untranslated or fuzzy entry counts as missing). The manual's catalogues
# (po/docs/) are only counted: a paragraph they lack stays English in the translated manual.
# Usage: catalogues_test.sh <source folder> <build folder>
set -euo pipefail
src=$1 build=$2
fail=0
cmake --build "$build" --target pot >/dev/null
fresh=$build/po/hexorbia.pot
if ! msgcmp --use-untranslated "$src/po/hexorbia.pot" "$fresh" 2>/dev/null ||
   ! msgcmp --use-untranslated "$fresh" "$src/po/hexorbia.pot" 2>/dev/null; then
  echo "FAILED: po/hexorbia.pot is not what the sources hold; run scripts/update-translations"
  fail=1
fi
for language in $(grep -v '^#' "$src/po/LINGUAS"); do
  msgcmp "$src/po/$language.po" "$fresh" || { echo "FAILED: po/$language.po lacks translations (above)"; fail=1; }
  msgfmt --check -o /dev/null "$src/po/$language.po" || { echo "FAILED: po/$language.po does not compile"; fail=1; }
  echo "po/docs/$language.po: $(msgfmt --statistics -o /dev/null "$src/po/docs/$language.po" 2>&1)"
done
[ $fail = 0 ] && echo "catalogues complete: $(grep -v '^#' "$src/po/LINGUAS" | xargs)"
exit $fail
