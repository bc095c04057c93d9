# Sourced by scripts that need a private X server.
#
#   start_xvfb GEOMETRY LOG   starts Xvfb on a free display of its own choosing and
#                             exports DISPLAY; xvfb_pid holds its process id. Returns 1
#                             when the server does not start or does not answer.
#   stop_xvfb                 stops that server, if any.

xvfb_pid=""

start_xvfb() {
  local geometry="$1" log="$2" number_file display="" tries
  number_file="$(mktemp /tmp/ruduvive-xvfb-display.XXXXXX)"
  # The server picks the display itself (-displayfd) and writes its number when it
  # listens: two scripts that start at once never end up on one server, as they could
  # when each looked for a free number first. -noreset: by default the server starts
  # afresh when its last client leaves, and programs that connect meanwhile find none.
  Xvfb -displayfd 3 -screen 0 "$geometry" -nolisten tcp -noreset 3>"$number_file" >"$log" 2>&1 &
  xvfb_pid=$!
  for tries in $(seq 1 600); do
    display="$(tr -dc '0-9' <"$number_file")"
    [[ -n "$display" ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$number_file"
  if [[ -z "$display" ]]; then
    echo "Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=":$display"
  for tries in $(seq 1 100); do
    xdpyinfo >/dev/null 2>&1 && return 0
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "Xvfb did not answer on $DISPLAY" >&2
  return 1
}

stop_xvfb() {
  [[ -n "$xvfb_pid" ]] || return 0
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
}
