#!/usr/bin/env bash
# po/ruduvive.pot is what scripts/update-pot.sh makes of the code now: a text added,
# changed or removed in the code without the template (and so without the catalogs,
# which the catalog test holds to the template) fails here.
# usage: template_test.sh SOURCE_TREE
set -euo pipefail
tree="$1"
command -v xgettext >/dev/null || "$tree/scripts/install-deps.sh" >&2 || true
command -v xgettext >/dev/null || { echo "FAIL: xgettext is missing" >&2; exit 1; }
made="$(mktemp)"
trap 'rm -f "$made"' EXIT
"$tree/scripts/update-pot.sh" "$made"
# The template's date is when it was made.
if ! diff -u -I '^"POT-Creation-Date: ' "$tree/po/ruduvive.pot" "$made"; then
  echo "FAIL: po/ruduvive.pot is not the code's; run scripts/update-pot.sh and translate" >&2
  exit 1
fi
echo "ok: the template holds the code's texts"
