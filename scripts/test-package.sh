#!/usr/bin/env bash
# Makes the Debian package from a built tree, checks it with lintian, installs it with
# apt in a fresh Debian 12 root (debootstrap, minimal variant) and runs its programs
# there. Needs root and Debian's package mirror.
#   scripts/test-package.sh [BUILD-DIR]       (default build/native)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/native}"
started=$SECONDS

echo "=== package"
rm -f "$build"/ruduvive_*.deb
cmake --build "$build" --target package >/dev/null
deb="$(ls "$build"/ruduvive_*.deb)"
echo "    $(basename "$deb")"

echo "=== lintian"
status=0
lintian --fail-on error --suppress-tags initial-upload-closes-no-bugs "$deb" || status=$?
if ((status != 0)); then
  echo "lintian ended with status $status; again with --debug:"
  lintian --debug --fail-on error --suppress-tags initial-upload-closes-no-bugs "$deb" 2>&1 |
    tail -n 300 || true
  exit 1
fi

# The machine's own Debian mirror, as apt is told to use it: in deb822 form on an
# installed system, in the one-line form in a root made by debootstrap; none is no
# failure (debootstrap then takes its default).
mirror="$( { sed -n 's/^URIs: *\(\S*\/debian\)$/\1/p' /etc/apt/sources.list.d/debian.sources
             sed -n 's/^deb \(\[[^]]*\] \)\?\(\S*\/debian\) .*/\2/p' /etc/apt/sources.list
           } 2>/dev/null | head -n1 || true)"

fresh="$(mktemp -d /tmp/ruduvive-fresh-root.XXXXXX)"
log="$fresh.log"
chmod 755 "$fresh"  # apt's download user must reach into it
trap 'rm -rf --one-file-system "$fresh" "$log"' EXIT
echo "=== fresh Debian 12 root from ${mirror:-the default mirror of debootstrap}"
# Without a mirror of the machine's own, debootstrap takes its default.
if ! debootstrap --variant=minbase bookworm "$fresh" ${mirror:+"$mirror"} >"$log" 2>&1; then
  tail -n 30 "$log"
  exit 1
fi
rm -f "$log"

in_root() { chroot "$fresh" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 HOME=/root "$@"; }

echo "=== apt install ./$(basename "$deb")"
cp "$deb" "$fresh/tmp/"
if ! { in_root apt-get update -qq &&
        in_root env DEBIAN_FRONTEND=noninteractive \
          apt-get install -y -qq --no-install-recommends "/tmp/$(basename "$deb")"; } >"$log" 2>&1; then
  tail -n 30 "$log"
  exit 1
fi
rm -f "$log"

echo "=== the installed programs"
failures=0
check() {  # what, expected, command...
  local what="$1" expected="$2"; shift 2
  local got
  got="$(in_root "$@" 2>&1)" || true
  if [[ "$got" == "$expected" ]]; then
    echo "    ok: $what"
  else
    echo "    FAIL: $what: got '$got', want '$expected'"
    failures=$((failures + 1))
  fi
}
version="$(sed -n 's/^project(ruduvive VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
check "ruduvive-cli --version" "ruduvive-cli $version" ruduvive-cli --version
# The window's libraries must all load for it to answer, display or not.
check "ruduvive --version" "ruduvive $version" ruduvive --version
mkdir -p "$fresh/tmp/desk/share"
echo plan >"$fresh/tmp/desk/share/plan.txt"
check "take-in and list" "plan.txt" sh -c \
  'cd /tmp/desk && ruduvive-cli take-in share/plan.txt 2>/dev/null && ruduvive-cli list | cut -f1'
for installed in /usr/share/man/man1/ruduvive-cli.1.gz /usr/share/man/man1/ruduvive.1.gz \
                 /usr/share/applications/ruduvive.desktop \
                 /usr/share/icons/hicolor/32x32/apps/ruduvive.png \
                 /usr/share/bash-completion/completions/ruduvive-cli \
                 /usr/share/doc/ruduvive/copyright /usr/share/doc/ruduvive/changelog.Debian.gz; do
  check "$installed" "$installed" sh -c "test -s $installed && echo $installed"
done

echo "=== package step took $((SECONDS - started)) s"
exit $((failures > 0))
