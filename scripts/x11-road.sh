# Helpers of the desktop roads, screenshots and window tests (sourced, not run): a virtual X server
# with a window manager, and waiting for windows and clicking until they open, as a person does.
#   start_server WORK_FOLDER [SIZE [resets]]
#                                     starts Xvfb (it picks a free display) at 96 dpi (or
#                                     $X11_DPI), 800x600 unless told, exports DISPLAY and adds it
#                                     to the pids array for the caller's trap; "resets" keeps the
#                                     server's reset
#   start_display WORK_FOLDER [SIZE]  the same with openbox; returns once the window manager runs
#   measure_frame WINDOW              the window with its frame: frame_width, frame_height,
#                                     frame_left, frame_top
#   grab_frame FILE WIDTH HEIGHT      a picture of the screen from the frame's top left corner,
#                                     within the screen, without the mouse pointer
# and the steps both windows' roads take (picking a colour by keyboard, converting by Enter);
# $title is the window's title before a source is opened, as the build makes it from the project's
# version.

title="Quintara $(sed -n 's/^project(Quintara VERSION \([0-9]*\.[0-9]*\).*/\1/p' CMakeLists.txt)"

start_server() {
  # -noreset: an X server resets when its last client leaves and refuses connections meanwhile,
  # which the short-lived clients here (xdotool, wine's processes) would otherwise meet
  local reset=-noreset
  [[ ${3:-} == resets ]] && reset=
  Xvfb -displayfd 3 $reset -screen 0 "${2:-800x600}x24" -dpi "${X11_DPI:-96}" -nolisten tcp \
    3>"$1/display" >"$1/xvfb.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 600); do [[ -s "$1/display" ]] && break; sleep 0.1; done
  [[ -s "$1/display" ]] || { echo "Xvfb did not start" >&2; cat "$1/xvfb.log" >&2; return 1; }
  export DISPLAY=":$(cat "$1/display")"
  screen_size=${2:-800x600}
  # a desktop at another density tells its programs through the Xft.dpi resource, as Qt reads it
  if [[ ${X11_DPI:-96} != 96 ]]; then
    xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t%s' "$X11_DPI")"
  fi
}

start_display() {
  start_server "$@"
  openbox >"$1/openbox.log" 2>&1 &
  pids+=($!)
  # openbox answers for the desktops once it manages the screen
  for _ in $(seq 600); do xdotool get_num_desktops >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "openbox did not start" >&2
  cat "$1/openbox.log" >&2
  return 1
}

measure_frame() {
  # the client area grown by the decoration's left and top offsets
  read -r frame_width frame_height frame_left frame_top < <(xwininfo -frame -id "$1" |
    awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
         /Relative upper-left X/ {rx=$4} /Relative upper-left Y/ {ry=$4} /Width/ {w=$2}
         /Height/ {h=$2} END {print w+2*rx, h+ry+rx, x-rx, y-ry}')
}

grab_frame() {
  local screen_width=${screen_size%x*} screen_height=${screen_size#*x}
  local w=$(($2 < screen_width - frame_left ? $2 : screen_width - frame_left))
  local h=$(($3 < screen_height - frame_top ? $3 : screen_height - frame_top))
  ffmpeg -loglevel error -y -f x11grab -draw_mouse 0 -video_size "$screen_size" -i "$DISPLAY" \
    -frames:v 1 -vf "crop=$w:$h:$frame_left:$frame_top" "$1"
  echo "wrote $1"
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
  for _ in $(seq 300); do
    xdotool windowactivate --sync "$found" 2>/dev/null && break
    sleep 0.2
  done
  echo "$found"
}

# pick_text_colour_by_keyboard DELAY: from Open, which has the focus, seven Tabs reach the text
# colour (Convert is not yet enabled: the checked Center, the offset, the checked Bottom, the
# offset, outline 1, outline 2, text); Space opens its pop-up on white, Down goes to yellow, Enter
# picks it. Eight more Tabs reach Save Color Palette (background, the four opacities, the checked
# PAL, Absolute Timecode) and Space checks it; fifteen Shift+Tabs go back to Open.
pick_text_colour_by_keyboard() {
  local tab=(Tab Tab Tab Tab Tab Tab Tab)
  sleep 1
  xdotool key --delay "$1" "${tab[@]}" space
  sleep 1
  xdotool key --delay "$1" Down Return
  sleep 0.5
  xdotool key --delay "$1" "${tab[@]}" Tab space
  xdotool key --delay "$1" $(printf 'shift+Tab %.0s' $(seq 15))
}

# expect_yellow_text PALETTE: the text colour, the palette's third entry, is yellow (red, green,
# blue, 0)
expect_yellow_text() {
  for _ in $(seq 600); do [[ -s "$1" ]] && break; sleep 0.1; done
  [[ $(od -An -tx1 -j8 -N4 "$1" | tr -d ' ') == ffff0000 ]] ||
    { echo "the palette does not hold the colour picked by keyboard" >&2; return 1; }
}

# convert_by_enter FOLDER OPEN_FUNCTION: alpha.srt and beta.sub, each opened with OPEN_FUNCTION
# PATH and converted by pressing Enter in the save dialog, must land beside their sources
convert_by_enter() {
  local name
  for name in alpha.srt beta.sub; do
    cp "examples/movie.${name##*.}" "$1/$name"
    "$2" "$1/$name"
    window_named "^$title - $name\$" >/dev/null || { echo "$name was not opened" >&2; return 1; }
    click_until '^Save( As)?$' 350 22
    xdotool key Return
    for _ in $(seq 600); do [[ -s "$1/${name%.*}.stl" ]] && break; sleep 0.1; done
    [[ -s "$1/${name%.*}.stl" ]] || { echo "Enter did not write ${name%.*}.stl" >&2; return 1; }
  done
  echo "Enter in the save dialog wrote alpha.stl and beta.stl beside their sources"
}
