# Sourced by scripts that need a private X server.
#
#   start_xvfb GEOMETRY LOG   starts Xvfb on the first free display from :70 and exports
#                             DISPLAY; xvfb_pid holds its process id. Returns 1 when no
#                             display is free or the server does not answer.
#   stop_xvfb                 stops that server, if any.

xvfb_pid=""

start_xvfb() {
  local geometry="$1" log="$2" n display=""
  for n in $(seq 70 199); do
    if [[ ! -e /tmp/.X$n-lock && ! -e /tmp/.X11-unix/X$n ]]; then display=":$n"; break; fi
  done
  [[ -n "$display" ]] || { echo "no free X display" >&2; return 1; }
  # -noreset: by default the server starts afresh when its last client leaves, and the
  # programs that connect while it does so (after the check below) find no display.
  Xvfb "$display" -screen 0 "$geometry" -nolisten tcp -noreset >"$log" 2>&1 &
  xvfb_pid=$!
  export DISPLAY="$display"
  local tries
  for tries in $(seq 1 100); do
    xdpyinfo >/dev/null 2>&1 && return 0
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "Xvfb did not start on $display" >&2
  return 1
}

stop_xvfb() {
  [[ -n "$xvfb_pid" ]] || return 0
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
}
