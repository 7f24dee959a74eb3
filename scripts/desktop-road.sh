#!/usr/bin/env bash
# The road of one conversion as a person takes it, under a real X server (Xvfb, openbox): the font
# dialog is opened and confirmed unchanged, Open is clicked and a source typed into the open
# dialog, Convert is clicked and a script name typed; the script must equal what quintara-convert
# writes, with the font name Arial kept.
# Needs a built build/release (scripts/run.sh or scripts/test.sh builds it).
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
# Xvfb picks a free display and writes its number once it accepts connections
Xvfb -displayfd 3 -screen 0 800x600x24 -dpi 96 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids=($!)
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
openbox >/dev/null 2>&1 &
pids+=($!)
QT_QPA_PLATFORM=xcb build/release/ui/quintara >/dev/null 2>&1 &
pids+=($!)
cp examples/movie.srt "$work/movie.srt"

# window_named TITLE [TENTHS]: waits (20 s unless told) for a window of that title and prints its
# id; windows that close while xdotool walks the tree make single searches fail, so it asks again
window_named() {
  local found
  for _ in $(seq "${2:-200}"); do
    found=$(xdotool search --name "$1" 2>/dev/null | head -1) || true
    [[ -n "$found" ]] && { echo "$found"; return 0; }
    sleep 0.1
  done
  return 1
}

# click_until TITLE X Y: clicks the main window at X,Y until a window of that title opens, then
# gives that window the focus (a click can come before the window is ready for it)
click_until() {
  local opened
  for _ in 1 2 3 4 5; do
    xdotool mousemove --window "$window" "$2" "$3" click 1
    if opened=$(window_named "$1" 30); then
      xdotool windowactivate --sync "$opened" 2>/dev/null || true
      sleep 0.5
      return 0
    fi
  done
  echo "no window \"$1\"" >&2
  return 1
}

window=$(window_named '^Quintara 1.0$') || { echo "no main window" >&2; exit 1; }
for _ in $(seq 50); do
  xdotool windowactivate --sync "$window" 2>/dev/null && break  # once the window manager runs
  sleep 0.1
done

# Places at 96 dpi (0.8 of the 120 pixels-per-inch layout): the font button at 10,16 (21 x 23),
# Open at 266,12 and Convert at 391,12, both 31 high.
click_until '^Font$' 16 22
xdotool key Return
for _ in $(seq 50); do window_named '^Font$' 1 >/dev/null || break; sleep 0.1; done

click_until '^Open$' 250 22
xdotool type --delay 10 "$work/movie.srt"
xdotool key Return
window_named '^Quintara 1.0 - movie.srt$' >/dev/null || { echo "the source was not opened" >&2; exit 1; }

click_until '^Save As$' 350 22
xdotool type --delay 10 "$work/movie"
xdotool key Return
for _ in $(seq 100); do [[ -s "$work/movie.stl" ]] && break; sleep 0.1; done

build/release/cli/quintara-convert "$work/movie.srt" "$work/expected.stl"
cmp "$work/movie.stl" "$work/expected.stl"
grep -q '^\$FONTNAME = Arial'$'\r''$' "$work/movie.stl"
echo "the window converted movie.srt to movie.stl, typed and clicked under X"
