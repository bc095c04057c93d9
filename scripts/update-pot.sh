#!/usr/bin/env bash
# Writes the translators' template po/ruduvive.pot from the texts of the code: every
# Msg("...") under src/, with the comment above it for the translator. Then brings each
# po/LANG.po up to date with it (new texts untranslated, texts gone marked obsolete);
# fill in their translations before the catalog test passes again.
#   scripts/update-pot.sh          update po/
#   scripts/update-pot.sh FILE     write the template to FILE only (the tests' check)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/po/ruduvive.pot}"
cd "$root"
# File names without line numbers: moving a text does not change the template.
find src -name '*.h' -o -name '*.cpp' | LC_ALL=C sort |
  xgettext --files-from=- --language=C++ --from-code=UTF-8 --keyword= --keyword=Msg --qt \
    --add-comments --add-location=file --sort-by-file --no-wrap \
    --package-name=ruduvive --package-version=2.0 \
    --msgid-bugs-address=ruduvive@example.org --copyright-holder="the ruduvive developers" \
    --output="$out"
# xgettext leaves a template's charset open; the texts are UTF-8.
sed -i 's/charset=CHARSET/charset=UTF-8/' "$out"
if (($# == 0)); then
  for catalog in po/*.po; do
    [[ -e "$catalog" ]] || continue
    msgmerge --quiet --update --backup=none --no-fuzzy-matching --no-wrap "$catalog" "$out"
  done
fi
