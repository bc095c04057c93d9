#!/usr/bin/env bash
# Builds the desk and starts its window in the folder you are in: the desk keeps its
# work folder (KUV/) and its list (include.txt) there. Installs what is missing first
# (that step needs root).
set -euo pipefail
start_folder="$(pwd)"
root="$(cd "$(dirname "$0")/.." && pwd)"

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build/native" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build/native" --target ruduvive ruduvive-cli -j "$(nproc)" >/dev/null

cd "$start_folder"
exec "$root/build/native/src/app/ruduvive"
