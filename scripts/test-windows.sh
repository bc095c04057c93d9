#!/usr/bin/env bash
# Cross-compiles the Windows build with mingw-w64 and runs its tests under Wine, as an
# unprivileged user in a private prefix (scripts/wine-run.sh), on a private X server
# (the window tests open the desk's real window). The exit status is CTest's. Wine's own
# output goes to a log that is printed when something fails.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib/xvfb.sh"
root="$(cd "$here/.." && pwd)"
build="$root/build/windows"
jobs="$(nproc)"
wine_run="$here/wine-run.sh"

started=$SECONDS
elapsed() { echo "$((SECONDS - started)) s"; }

echo "=== windows build"
log="$(mktemp /tmp/ruduvive-windows-build.XXXXXX)"
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
         -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" &&
       cmake --build "$build" -j "$jobs"; } >"$log" 2>&1; then
  cat "$log"
  rm -f "$log"
  echo "=== windows build failed ($(elapsed))"
  exit 1
fi
rm -f "$log"
echo "    built in $(elapsed)"

echo "=== windows tests (Wine)"
wine_started=$SECONDS
xvfb_log="$(mktemp /tmp/ruduvive-windows-xvfb.XXXXXX)"
trap '"$wine_run" --stop; stop_xvfb; rm -f "$xvfb_log"' EXIT
start_xvfb 1280x800x24 "$xvfb_log" || { cat "$xvfb_log"; exit 1; }
"$wine_run" --start
echo "    Wine ready in $((SECONDS - wine_started)) s"

status=0
(cd "$build" && ctest --output-on-failure -j "$jobs") || status=$?
if ((status != 0)); then
  "$wine_run" --show-log
fi
echo "=== windows step took $(elapsed)"
exit "$status"
