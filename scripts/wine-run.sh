#!/usr/bin/env bash
# Runs Windows programs under Wine as an unprivileged user, in a private prefix.
#
#   wine-run.sh PROGRAM.exe [ARGUMENTS...]  run one program; its exit status is ours
#                                           (CTest's CMAKE_CROSSCOMPILING_EMULATOR)
#   wine-run.sh --here PROGRAM.exe [ARG...] the same, Wine started in the caller's folder
#                                           (which the Wine user must be able to enter)
#   wine-run.sh --start                     make the prefix if needed, start the server
#   wine-run.sh --stop                      stop the server
#   wine-run.sh --show-log                  print the end of Wine's own log
#
# Why an unprivileged user: as root, Wine cannot enforce the read-only attribute (root
# ignores a missing write bit). Run as root, this script switches to uid/gid 65534 for
# every Wine process; run as anyone else, it stays that user.
#
# Everything lives under RUDUVIVE_WINE_ROOT (default /tmp/ruduvive-wine-UID, UID being
# the user Wine runs as): prefix/ and home/ belong to that user; locale/ holds the
# generated ja_JP.UTF-8 locale; stage/ holds world-readable copies of the programs, as
# the build folder may lie where that user cannot read; wine.log collects Wine's own
# output of --start and --stop.
set -euo pipefail

wine_uid=65534
wine_gid=65534
if ((EUID != 0)); then
  wine_uid="$EUID"
  wine_gid="$(id -g)"
fi
wine_user="$(id -un "$wine_uid" 2>/dev/null || echo nobody)"
root="${RUDUVIVE_WINE_ROOT:-/tmp/ruduvive-wine-$wine_uid}"
prefix="$root/prefix"
home="$root/home"
locale_dir="$root/locale"
stage="$root/stage"
log="$root/wine.log"
ready_mark="$prefix/.ruduvive-ready"

fail() {
  echo "wine-run.sh: $*" >&2
  exit 125
}

as_wine_user() {  # command... : runs it as the Wine user in the prefix's environment
  local environment=(
    PATH=/usr/local/bin:/usr/bin:/bin
    HOME="$home"
    USER="$wine_user"
    WINEPREFIX="$prefix"
    WINEDEBUG=-all
    # No Mono or Gecko installer dialogs while the prefix is made.
    WINEDLLOVERRIDES="mscoree=;mshtml="
    # A Japanese user, as Wine's UI language and code page follow the Unix locale;
    # RUDUVIVE_WINE_LOCALE makes it another one.
    LANG="${RUDUVIVE_WINE_LOCALE:-ja_JP.UTF-8}"
    LC_ALL="${RUDUVIVE_WINE_LOCALE:-ja_JP.UTF-8}"
    LOCPATH="$locale_dir"
  )
  [[ -n "${DISPLAY:-}" ]] && environment+=(DISPLAY="$DISPLAY")
  local name
  while IFS= read -r name; do
    environment+=("$name=${!name}")
  done < <(compgen -e | grep -E '^(GTEST_|RUDUVIVE_)' || true)
  if ((EUID == 0)); then
    setpriv --reuid="$wine_uid" --regid="$wine_gid" --clear-groups \
      env -i "${environment[@]}" "$@"
  else
    env -i "${environment[@]}" "$@"
  fi
}

# The root folder is ours alone: made fresh, or an existing one that is a real folder
# owned by us and not writable by others (a folder planted in /tmp is refused).
make_root() {
  if [[ ! -e "$root" ]]; then
    mkdir -m 0755 -p "$root"
  fi
  [[ -d "$root" && ! -L "$root" && -O "$root" ]] || fail "$root is not a folder of our own"
  [[ -z "$(find "$root" -maxdepth 0 -perm /022)" ]] || fail "$root is writable by others"
  mkdir -p -m 0755 "$stage" "$locale_dir"
  if [[ ! -d "$home" ]]; then
    mkdir -m 0700 "$home"
    ((EUID != 0)) || chown "$wine_uid:$wine_gid" "$home"
  fi
}

# Without a generated locale Wine mangles Japanese Unix file names; generated into a
# folder of our own so that /etc stays untouched.
make_locale() {
  [[ -f "$locale_dir/ja_JP.UTF-8/LC_CTYPE" ]] && return
  localedef -i ja_JP -f UTF-8 "$locale_dir/ja_JP.UTF-8" >>"$log" 2>&1 || true
  [[ -f "$locale_dir/ja_JP.UTF-8/LC_CTYPE" ]] || fail "localedef ja_JP.UTF-8 failed (see $log)"
}

# A prefix made to its end, and owned by us or, when we are root, by the Wine user.
prefix_is_healthy() {
  [[ -f "$ready_mark" && -f "$prefix/system.reg" ]] || return 1
  [[ -O "$prefix" ]] && return 0
  ((EUID == 0)) && [[ "$(stat -c %u "$prefix")" == "$wine_uid" ]]
}

make_prefix() {
  prefix_is_healthy && return
  rm -rf "$prefix"
  mkdir -m 0700 "$prefix"
  ((EUID != 0)) || chown "$wine_uid:$wine_gid" "$prefix"
  {
    as_wine_user wineboot -i &&
      as_wine_user wineserver -w &&
      # Debian's Wine misses its own fonts in a new prefix.
      as_wine_user cp -r /usr/share/wine/fonts/. "$prefix/drive_c/windows/Fonts/" &&
      # With no window manager Wine draws its own captions, and closing a window no
      # longer stalls.
      as_wine_user wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f &&
      as_wine_user wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f &&
      as_wine_user wineserver -w
  } >>"$log" 2>&1 || fail "making the Wine prefix failed (see $log)"
  as_wine_user touch "$ready_mark"
}

# Makes what every run needs, once, under a lock that parallel runs share. With
# --new-log, the log starts empty first: then it holds this run's output only.
prepare() {
  make_root
  if [[ "${1:-}" == --new-log ]]; then
    : >"$log"
  fi
  # A folder the Wine user may enter: Wine complains where it cannot open the current one.
  cd "$home"
  exec 9>"$root/.lock"
  flock 9
  make_locale
  make_prefix
  flock -u 9
}

# Copies the program into a folder of its own under stage/, named after the file's
# identity, so that parallel runs of the same build share one copy and a rebuilt
# program gets a new one. The program keeps its file name.
stage_program() {
  local program="$1"
  local name identity folder incoming
  name="$(basename "$program")"
  identity="$(stat -L -c '%d-%i-%Y-%s' "$program")"
  folder="$stage/${name%.*}-$identity"
  if [[ ! -f "$folder/$name" ]]; then
    incoming="$(mktemp -d "$stage/.incoming.XXXXXX")"
    cp "$program" "$incoming/$name"
    chmod 0755 "$incoming" "$incoming/$name"
    mv -T "$incoming" "$folder" 2>/dev/null || rm -rf "$incoming"
  fi
  staged_program="$folder/$name"
}

start_server() {
  prepare --new-log
  rm -rf "${stage:?}"/* "$stage"/.incoming.* 2>/dev/null || true
  # A persistent server started here, away from CTest's pipes: otherwise Wine's helper
  # processes keep CTest's output pipe open and every test waits for them. A server
  # left behind by an interrupted run is stopped first, as a second one cannot start.
  {
    as_wine_user wineserver -k || true
    as_wine_user wineserver -p &&
      as_wine_user wine cmd /c exit
  } >>"$log" 2>&1 </dev/null || {
    cat "$log" >&2
    fail "starting the Wine server failed"
  }
}

stop_server() {
  [[ -d "$prefix" ]] || return 0
  cd "$home"
  as_wine_user wineserver -k >>"$log" 2>&1 || true
}

case "${1:-}" in
  "") fail "usage: wine-run.sh PROGRAM.exe [ARGUMENTS...] | --start | --stop | --show-log" ;;
  --start) start_server ;;
  --stop) stop_server ;;
  --show-log)
    [[ -f "$log" ]] && { echo "--- the end of $log"; tail -n 100 "$log"; }
    ;;
  *)
    start_folder="$home"  # the tests make their own temporary folders
    if [[ "$1" == --here ]]; then
      start_folder="$PWD"
      shift
    fi
    program="$(realpath "$1")"
    shift
    [[ -f "$program" ]] || fail "no such program: $program"
    prefix_is_healthy || prepare
    stage_program "$program"
    cd "$start_folder"
    as_wine_user wine "$staged_program" "$@"
    ;;
esac
