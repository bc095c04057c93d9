#!/usr/bin/env bash
# The bash completion of ruduvive-cli, run as bash runs it: COMP_WORDS in, COMPREPLY out.
#   completion_test.sh COMPLETION-SCRIPT RUDUVIVE-CLI
set -uo pipefail
completion="$1"
program="$2"
export PATH="$(dirname "$program"):$PATH"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR" "$work/desk" "$work/fresh"
source "$completion"
failures=0

# expect FOLDER "WORDS..." EXPECTED...: completing the last word (empty after a trailing
# space) in FOLDER offers exactly EXPECTED.
expect() {
  local folder="$1" line="$2"; shift 2
  read -ra COMP_WORDS <<<"$line"
  [[ $line == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  (cd "$folder" && _ruduvive_cli && printf '%s\n' "${COMPREPLY[@]}" >"$work/reply")
  local got; got="$(sort "$work/reply" | paste -sd' ')"
  local want; want="$(printf '%s\n' "$@" | sort | paste -sd' ')"
  if [[ "$got" != "$want" ]]; then
    echo "FAIL: '$line' in $(basename "$folder"): got '$got', want '$want'"
    failures=$((failures + 1))
  fi
}

mkdir -p "$work/share"
echo plan >"$work/share/plan one.txt"
echo other >"$work/share/other.txt"
(cd "$work/desk" && ruduvive-cli take-in "$work/share/plan one.txt" ../share/other.txt 2>/dev/null) ||
  { echo "FAIL: take-in for the fixture"; exit 1; }

expect "$work/desk" "ruduvive-cli ret" return
expect "$work/desk" "ruduvive-cli open" open open-with open-folder open-backup
expect "$work/desk" "ruduvive-cli --y" --yes
expect "$work/desk" "ruduvive-cli --yes disc" discard
expect "$work/desk" "ruduvive-cli return " "plan one.txt" other.txt
expect "$work/desk" "ruduvive-cli --no discard pl" "plan one.txt"
expect "$work/desk" "ruduvive-cli return other.txt " 
expect "$work/desk" "ruduvive-cli take-in ../share/o" ../share/other.txt
expect "$work/desk" "ruduvive-cli -- return " "plan one.txt" other.txt
# Completing must never create a working area where there is none.
expect "$work/fresh" "ruduvive-cli return "
[[ -e "$work/fresh/KUV" || -e "$work/fresh/include.txt" ]] &&
  { echo "FAIL: completing created a working area"; failures=$((failures + 1)); }

((failures == 0)) && echo "all completions as expected"
exit $((failures > 0))
