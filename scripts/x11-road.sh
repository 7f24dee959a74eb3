# Helpers of the desktop roads, screenshots and window tests (sourced, not run): a virtual X server
# with a window manager, and waiting for windows and clicking until they open, as a person does.
#   start_server WORK_FOLDER [SIZE [resets]]
#                                     starts Xvfb (it picks a free display) at 96 dpi, 800x600
#                                     unless told, exports DISPLAY and adds it to the pids array
#                                     for the caller's trap; "resets" keeps the server's reset
#   start_display WORK_FOLDER [SIZE]  the same with openbox; returns once the window manager runs

start_server() {
  # -noreset: an X server resets when its last client leaves and refuses connections meanwhile,
  # which the short-lived clients here (xdotool, wine's processes) would otherwise meet
  local reset=-noreset
  [[ ${3:-} == resets ]] && reset=
  Xvfb -displayfd 3 $reset -screen 0 "${2:-800x600}x24" -dpi 96 -nolisten tcp \
    3>"$1/display" >"$1/xvfb.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [[ -s "$1/display" ]] && break; sleep 0.1; done
  [[ -s "$1/display" ]] || { echo "Xvfb did not start" >&2; cat "$1/xvfb.log" >&2; return 1; }
  export DISPLAY=":$(cat "$1/display")"
}

start_display() {
  start_server "$@"
  openbox >"$1/openbox.log" 2>&1 &
  pids+=($!)
  # openbox answers for the desktops once it manages the screen
  for _ in $(seq 100); do xdotool get_num_desktops >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "openbox did not start" >&2
  cat "$1/openbox.log" >&2
  return 1
}

# window_named TITLE [TENTHS]: waits (30 s unless told) for a window of that title and
# prints its id; windows that close while xdotool walks the tree make single searches fail, so
# it asks again
window_named() {
  local found
  for _ in $(seq "${2:-300}"); do
    found=$(xdotool search --name "$1" 2>/dev/null | head -1) || true
    [[ -n "$found" ]] && { echo "$found"; return 0; }
    sleep 0.1
  done
  return 1
}

# click_until TITLE X Y: clicks the window $window at X,Y until a window of that title opens,
# then gives that window the focus (a click can come before the window is ready for it)
click_until() {
  local opened
  for _ in 1 2 3 4 5; do
    xdotool mousemove --window "$window" "$2" "$3" click 1
    if opened=$(window_named "$1" 50); then
      xdotool windowactivate --sync "$opened" 2>/dev/null || true
      sleep 1
      return 0
    fi
  done
  echo "no window \"$1\"" >&2
  return 1
}

# activate_main TITLE: waits for the main window, prints its id and gives it the focus once the
# window manager runs
activate_main() {
  local found
  found=$(window_named "$1") || { echo "no main window" >&2; return 1; }
  for _ in $(seq 50); do
    xdotool windowactivate --sync "$found" 2>/dev/null && break
    sleep 0.2
  done
  echo "$found"
}
