#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the native build, two minutes of
# the soak, its Debian package in a fresh Debian root, the native build under
# AddressSanitizer + UndefinedBehaviorSanitizer, and the Windows build under Wine. Run as
# root on Debian 12.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
jobs="$(nproc)"

scripts/install-deps.sh

build_and_test() {  # name, ctest arguments..., -- cmake arguments...
  local name="$1"; shift
  local ctest_args=()
  while (($#)) && [[ "$1" != "--" ]]; do ctest_args+=("$1"); shift; done
  shift || true
  echo "=== $name build"
  cmake -S "$root" -B "$root/build/$name" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$root/build/$name" -j "$jobs"
  echo "=== $name tests"
  (cd "$root/build/$name" && ctest --output-on-failure -j "$jobs" "${ctest_args[@]}")
}

# Two minutes of the soak (scripts/soak.sh) on the native build: it needs FUSE, and runs
# as root with the users nobody, www-data and daemon. A busy machine runs fewer commands
# in it, never slower ones past its limits. Beside the package's check where the machine
# has cores to spare (that check builds and looks, and times nothing), else after it.
soak_seconds=120
soak_pid=""
soak_log=""
trap '[ -z "$soak_pid" ] || kill -TERM "$soak_pid" 2>/dev/null || true; rm -f "$soak_log"' EXIT
run_soak() {
  echo "=== soak ($soak_seconds s)"
  if [ ! -c /dev/fuse ]; then
    echo "    skipped: no /dev/fuse here"
    return 0
  fi
  scripts/soak.sh "$soak_seconds"
}

build_and_test native --
if ((jobs >= 4)); then
  soak_log="$(mktemp /tmp/ruduvive-soak-output.XXXXXX)"
  run_soak >"$soak_log" 2>&1 &
  soak_pid=$!
  scripts/test-package.sh
  soak_status=0
  wait "$soak_pid" || soak_status=$?
  soak_pid=""
  cat "$soak_log"
  ((soak_status == 0)) || exit "$soak_status"
else
  run_soak
  scripts/test-package.sh
fi
build_and_test sanitize -- -DRUDUVIVE_SANITIZE=ON -DRUDUVIVE_BENCH=OFF
scripts/test-windows.sh
