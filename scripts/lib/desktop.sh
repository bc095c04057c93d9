# Sourced by scripts that drive a desktop under Xvfb with xdotool.
#
#   retry TRIES COMMAND...           runs COMMAND every 0.2 s until it succeeds, TRIES
#                                    times at most; fails when it never did.
#   drag_with_mouse FX FY TX TY [N]  presses the left button at (FX, FY), moves to
#                                    (TX, TY) in N steps (20) 50 ms apart, as a hand
#                                    would, then a little further, and lets go. A single
#                                    jump is not taken as a drag by the file managers.

retry() {
  local tries="$1" i
  shift
  for ((i = 0; i < tries; ++i)); do
    if "$@"; then return 0; fi
    sleep 0.2
  done
  return 1
}

drag_with_mouse() {
  local from_x="$1" from_y="$2" to_x="$3" to_y="$4" steps="${5:-20}" step
  xdotool mousemove "$from_x" "$from_y"
  sleep 0.3
  xdotool mousedown 1
  for ((step = 1; step <= steps; ++step)); do
    xdotool mousemove $((from_x + (to_x - from_x) * step / steps)) \
                      $((from_y + (to_y - from_y) * step / steps))
    sleep 0.05
  done
  # One more small move over the target, so that it sees the pointer arrive.
  xdotool mousemove $((to_x + 4)) $((to_y + 3))
  sleep 0.4
  xdotool mouseup 1
}
