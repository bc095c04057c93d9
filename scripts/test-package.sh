#!/usr/bin/env bash
# Builds the Debian package from this tree as Debian would and checks it: in a fresh
# Debian 12 root (debootstrap, minimal variant) the build dependencies are installed from
# debian/control alone and `dpkg-buildpackage -us -uc -b` runs twice, in two folders, with
# one SOURCE_DATE_EPOCH, and the two results must be byte for byte the same; lintian
# (pedantic, failing on any tag), hardening-check, appstreamcli and desktop-file-validate
# check the result; apt installs it in a second fresh root, without the build
# dependencies, and its programs run there. Needs root and Debian's package mirror.
# The packages and the build's log are left in build/package/.
#   scripts/test-package.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build/package"
jobs="$(nproc)"
started=$SECONDS
step_started=$SECONDS
took() { echo "    ($((SECONDS - step_started)) s)"; step_started=$SECONDS; }

rm -rf "$out"
mkdir -p "$out"

# The machine's own Debian mirror, as apt is told to use it: in deb822 form on an
# installed system, in the one-line form in a root made by debootstrap; none is no
# failure (debootstrap then takes its default).
mirror="$( { sed -n 's/^URIs: *\(\S*\/debian\)$/\1/p' /etc/apt/sources.list.d/debian.sources
             sed -n 's/^deb \(\[[^]]*\] \)\?\(\S*\/debian\) .*/\2/p' /etc/apt/sources.list
           } 2>/dev/null | head -n1 || true)"

scratch="$(mktemp -d /tmp/ruduvive-package.XXXXXX)"
clean="$scratch/clean"    # gets the package only
builder="$scratch/build"  # gets the build dependencies and builds
log="$scratch/log"
chmod 755 "$scratch"  # apt's download user must reach into the roots
trap 'rm -rf --one-file-system "$scratch"' EXIT

show_log() { tail -n "${1:-30}" "$log"; cp "$log" "$out/failed.log"; }

echo "=== fresh Debian 12 roots from ${mirror:-the default mirror of debootstrap}"
if ! debootstrap --variant=minbase bookworm "$clean" ${mirror:+"$mirror"} >"$log" 2>&1; then
  show_log
  exit 1
fi
cp -a "$clean" "$builder"
took

in_root() {  # root, command...
  local where="$1"; shift
  chroot "$where" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 HOME=/root \
    DEBIAN_FRONTEND=noninteractive "$@"
}

# The tree as it is checked out, with what is not committed yet but not what is ignored
# (build folders, a package built in the tree). One archive for both builds, so that their
# files' times are the same.
tree="$scratch/tree.tar"
(cd "$root" && git ls-files -z --cached --others --exclude-standard |
   while IFS= read -r -d '' file; do [[ -e "$file" ]] && printf '%s\0' "$file"; done |
   tar --null -T - -cf "$tree")
epoch="$(cd "$root" && dpkg-parsechangelog -STimestamp)"

echo "=== build dependencies from debian/control alone"
mkdir -p "$builder/build/first/ruduvive" "$builder/build/second/ruduvive"
tar -C "$builder/build/first/ruduvive" -xf "$tree"
tar -C "$builder/build/second/ruduvive" -xf "$tree"
if ! { in_root "$builder" apt-get update -qq &&
       in_root "$builder" sh -c 'cd /build/first/ruduvive &&
                                 apt-get build-dep -y -qq --no-install-recommends ./'; } >"$log" 2>&1; then
  show_log
  exit 1
fi
took

for build in first second; do
  echo "=== dpkg-buildpackage -us -uc -b ($build, SOURCE_DATE_EPOCH=$epoch)"
  if ! in_root "$builder" sh -c "cd /build/$build/ruduvive &&
        SOURCE_DATE_EPOCH=$epoch dpkg-buildpackage -us -uc -b -j$jobs" >"$log" 2>&1; then
    show_log 60
    exit 1
  fi
  cp "$log" "$out/build-$build.log"
  took
done

echo "=== the two builds are the same"
failures=0
cp "$builder"/build/first/*.deb "$builder"/build/first/*.changes "$builder"/build/first/*.buildinfo "$out/"
for first in "$builder"/build/first/*.deb; do
  name="$(basename "$first")"
  second="$builder/build/second/$name"
  if cmp -s "$first" "$second"; then
    echo "    ok: $name"
  else
    echo "    FAIL: $name differs between the builds; its files that differ:"
    diff <(dpkg-deb --fsys-tarfile "$first" | tar -tvf -) \
         <(dpkg-deb --fsys-tarfile "$second" | tar -tvf -) || true
    mkdir -p "$scratch/a" "$scratch/b"
    dpkg-deb -R "$first" "$scratch/a/$name"
    dpkg-deb -R "$second" "$scratch/b/$name"
    diff -rq "$scratch/a/$name" "$scratch/b/$name" || true
    failures=$((failures + 1))
  fi
done
deb="$(ls "$out"/ruduvive_*_amd64.deb)"
changes="$(ls "$out"/ruduvive_*_amd64.changes)"
took

echo "=== lintian --pedantic, failing on any tag that is not overridden"
status=0
lintian --pedantic --info --fail-on error,warning,info,pedantic "$changes" || status=$?
if ((status != 0)); then
  echo "lintian ended with status $status"
  failures=$((failures + 1))
fi
took

unpacked="$scratch/unpacked"
dpkg-deb -x "$deb" "$unpacked"

echo "=== hardening-check on every program"
# Control-flow protection needs start files built for it, which Debian 12's C library
# does not ship, and no flag of its dpkg-buildflags asks for it; everything else must be
# there (PIE, stack protector, fortify, read-only relocations, bind now).
while IFS= read -r -d '' program; do
  if [[ "$(head -c 4 "$program")" == $'\x7fELF' ]]; then
    if hardening-check --nocfprotection --quiet "$program"; then
      echo "    ok: ${program#"$unpacked"}"
    else
      hardening-check --nocfprotection "$program" || true
      failures=$((failures + 1))
    fi
  fi
done < <(find "$unpacked" -type f -perm -u+x -print0)
took

echo "=== the desktop file and the AppStream metainfo"
for entry in "$unpacked"/usr/share/applications/*.desktop; do
  if desktop-file-validate "$entry"; then
    echo "    ok: ${entry#"$unpacked"}"
  else
    failures=$((failures + 1))
  fi
done
for metainfo in "$unpacked"/usr/share/metainfo/*.metainfo.xml; do
  if appstreamcli validate --no-net --pedantic "$metainfo" >"$log" 2>&1; then
    echo "    ok: ${metainfo#"$unpacked"}"
  else
    cat "$log"
    failures=$((failures + 1))
  fi
done
took

echo "=== apt install ./$(basename "$deb") in the root without the build dependencies"
cp "$deb" "$clean/tmp/"
if ! { in_root "$clean" apt-get update -qq &&
       in_root "$clean" apt-get install -y -qq --no-install-recommends "/tmp/$(basename "$deb")"; } >"$log" 2>&1; then
  show_log
  exit 1
fi
took

echo "=== the installed programs"
check() {  # what, expected, command...
  local what="$1" expected="$2"; shift 2
  local got
  got="$(in_root "$clean" "$@" 2>&1)" || true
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
mkdir -p "$clean/tmp/desk/share"
echo plan >"$clean/tmp/desk/share/plan.txt"
check "take-in and list" "plan.txt" sh -c \
  'cd /tmp/desk && ruduvive-cli take-in share/plan.txt 2>/dev/null && ruduvive-cli list | cut -f1'
installed_files=(/usr/share/man/man1/ruduvive-cli.1.gz /usr/share/man/man1/ruduvive.1.gz
                 /usr/share/applications/ruduvive.desktop
                 /usr/share/metainfo/org.example.ruduvive.metainfo.xml
                 /usr/share/icons/hicolor/scalable/apps/ruduvive.svg
                 /usr/share/bash-completion/completions/ruduvive-cli
                 /usr/share/doc/ruduvive/copyright /usr/share/doc/ruduvive/changelog.Debian.gz)
for size in 16 32 48 64 128 256; do
  installed_files+=("/usr/share/icons/hicolor/${size}x$size/apps/ruduvive.png")
done
for installed in "${installed_files[@]}"; do
  check "$installed" "$installed" sh -c "test -s $installed && echo $installed"
done

echo "=== package step took $((SECONDS - started)) s"
exit $((failures > 0))
