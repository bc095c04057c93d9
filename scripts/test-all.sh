#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the native build, its Debian
# package in a fresh Debian root, the native build under AddressSanitizer +
# UndefinedBehaviorSanitizer, and the Windows build under Wine. Run as root on Debian 12.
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

build_and_test native --
scripts/test-package.sh
build_and_test sanitize -- -DRUDUVIVE_SANITIZE=ON -DRUDUVIVE_BENCH=OFF
scripts/test-windows.sh
