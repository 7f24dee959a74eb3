#!/usr/bin/env bash
# The road of one conversion as a person takes it, under a real X server (Xvfb, openbox): Open is
# pressed from the keyboard, a source is typed into the open dialog, Convert is clicked with the
# mouse and a script name is typed; the script must equal what quintara-convert writes.
# Needs a built build/release (scripts/run.sh or scripts/test.sh builds it).
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
display=:94
Xvfb "$display" -screen 0 800x600x24 -dpi 96 -nolisten tcp >/dev/null 2>&1 &
pids=($!)
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done  # X is up
openbox >/dev/null 2>&1 &
pids+=($!)
QT_QPA_PLATFORM=xcb build/release/ui/quintara >/dev/null 2>&1 &
pids+=($!)
cp examples/movie.srt "$work/movie.srt"

# window_named TITLE: waits up to 20 s for a window of that title and prints its id (windows that
# close while xdotool walks the tree make single searches fail, so it asks again)
window_named() {
  local found
  for _ in $(seq 200); do
    found=$(xdotool search --name "$1" 2>/dev/null | head -1) || true
    [[ -n "$found" ]] && { echo "$found"; return 0; }
    sleep 0.1
  done
  echo "no window \"$1\"" >&2
  return 1
}

window=$(window_named '^Quintara 1.0$')
for _ in $(seq 50); do
  xdotool windowactivate --sync "$window" 2>/dev/null && break  # once the window manager runs
  sleep 0.1
done
xdotool key space  # Open holds the focus
window_named '^Open$' >/dev/null
xdotool type --delay 10 "$work/movie.srt"
xdotool key Return
window_named '^Quintara 1.0 - movie.srt$' >/dev/null

# Convert sits at 391,12 (93 x 31) at 120 pixels per inch: 0.8 of that at 96 dpi
xdotool mousemove --window "$window" 350 22 click 1
window_named '^Save As$' >/dev/null
xdotool type --delay 10 "$work/movie"
xdotool key Return
for _ in $(seq 100); do [[ -s "$work/movie.stl" ]] && break; sleep 0.1; done

build/release/cli/quintara-convert "$work/movie.srt" "$work/expected.stl"
cmp "$work/movie.stl" "$work/expected.stl"
echo "the window converted movie.srt to movie.stl, typed and clicked under X"
