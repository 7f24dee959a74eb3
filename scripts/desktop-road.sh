#!/usr/bin/env bash
# The road of a person's conversions, under a real X server (Xvfb, openbox): by keyboard alone the
# text colour is picked from its pop-up and Save Color Palette checked; the font dialog is opened
# and confirmed unchanged, Open is clicked and a source typed into the open dialog, Convert is
# clicked and a script name typed; the script must equal what quintara-convert writes (font name
# Arial kept) and the palette hold the picked colour. Then two more sources are converted by
# pressing Enter in the save dialog: each script lands beside its source. First the window is
# started again and again on an X server without other clients.
# Needs a built build/release (scripts/run.sh or scripts/test.sh builds it).
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT
source scripts/x11-road.sh

# On an X server where the window is the only client (xvfb-run, a kiosk) it starts every time:
# such a server resets when its last client leaves, so the display check must not leave before
# Qt connects. The race is narrow: forty starts of the window without that care aborted in about
# half of the runs tried.
mkdir "$work/bare"
start_server "$work/bare" 640x480 resets
for _ in $(seq 40); do
  status=0
  QT_QPA_PLATFORM=xcb timeout 0.5 build/release/ui/qt/quintara >"$work/bare/quintara.log" 2>&1 ||
    status=$?
  if [[ $status != 124 ]]; then
    echo "the window ended with $status on an X server without other clients" >&2
    cat "$work/bare/quintara.log" >&2
    exit 1
  fi
done

start_display "$work"
QT_QPA_PLATFORM=xcb build/release/ui/qt/quintara >"$work/quintara.log" 2>&1 &
pids+=($!)
cp examples/movie.srt "$work/movie.srt"

window=$(activate_main "^$title\$") || { cat "$work/quintara.log" >&2; exit 1; }

pick_text_colour_by_keyboard 100

# Places at 96 dpi (0.8 of the 120 pixels-per-inch layout): the font button at 10,16 (21 x 23),
# Open at 266,12 and Convert at 391,12, both 31 high.
click_until '^Font$' 16 22
xdotool key Return
for _ in $(seq 300); do window_named '^Font$' 1 >/dev/null || break; sleep 0.1; done

click_until '^Open$' 250 22
xdotool type --delay 10 "$work/movie.srt"
xdotool key Return
window_named "^$title - movie.srt\$" >/dev/null || { echo "the source was not opened" >&2; exit 1; }

click_until '^Save As$' 350 22
xdotool type --delay 10 "$work/movie"
xdotool key Return
for _ in $(seq 600); do [[ -s "$work/movie.stl" ]] && break; sleep 0.1; done

build/release/cli/quintara-convert "$work/movie.srt" "$work/expected.stl"
cmp "$work/movie.stl" "$work/expected.stl"
grep -q '^\$FONTNAME = Arial'$'\r''$' "$work/movie.stl"
expect_yellow_text "$work/movie.spf"
echo "the window converted movie.srt to movie.stl, typed and clicked under X"

# Enter in the save dialog takes its suggestion: the source's own name beside it
open_source() {
  click_until '^Open$' 250 22
  xdotool type --delay 10 "$1"
  xdotool key Return
}
convert_by_enter "$work" open_source
cmp "$work/movie.stl" "$work/expected.stl"
