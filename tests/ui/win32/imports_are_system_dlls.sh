#!/usr/bin/env bash
# A Windows program runs on a clean Windows with nothing beside it: every DLL it imports
# is one that Windows itself ships.
#
# usage: imports_are_system_dlls.sh OBJDUMP PROGRAM.exe...
set -euo pipefail
objdump="$1"; shift
declare -A system_dll=()
for dll in advapi32 comctl32 comdlg32 gdi32 kernel32 msvcrt ole32 oleaut32 shell32 shlwapi \
           user32 version ws2_32; do
  system_dll[$dll.dll]=1
done
status=0
for program in "$@"; do
  while read -r dll; do
    if [[ -z "${system_dll[${dll,,}]:-}" ]]; then
      echo "FAIL: $(basename "$program") imports $dll, which Windows does not ship" >&2
      status=1
    fi
  done < <("$objdump" -p "$program" | sed -n 's/^\tDLL Name: //p')
done
exit "$status"
