#!/usr/bin/env bash
# The road of a person's conversions through quintara.exe under wine, on a real X server (Xvfb,
# openbox): by keyboard alone the text colour is picked from its pop-up and Save Color Palette
# checked; Enter presses the focused Open button and the source is typed into the open dialog,
# Convert is clicked and a script name typed; the script must equal what quintara-convert.exe
# writes and the palette hold the picked colour. Then the source is removed and Convert tried
# again: the error display titled Quintara must show, and the window must live on after it is
# closed. Last, two sources are converted by pressing Enter in the save dialog.
# Needs build/mingw (scripts/test-windows.sh builds it) and a wine prefix in WINEPREFIX.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT
source scripts/x11-road.sh
start_display "$work"
wine build/mingw/ui/win32/quintara.exe </dev/null >/dev/null 2>&1 &
pids+=($!)
cp examples/movie.srt "$work/movie.srt"
windows_path() { echo "Z:${1//\//\\}"; }

# type_and_confirm TEXT: replaces the dialog's file name with TEXT and presses Enter
type_and_confirm() {
  xdotool key ctrl+a
  xdotool type --delay 20 "$1"
  xdotool key Return
}

window=$(activate_main "^$title\$")

pick_text_colour_by_keyboard 150

# Open holds the focus when the window opens, and Enter presses a focused button; the key is
# pressed again while the window manager may still be activating the window
opened=
for _ in 1 2 3 4 5; do
  xdotool windowactivate --sync "$window" 2>/dev/null || true
  xdotool key Return
  opened=$(window_named '^Open$' 30) && break
done
[[ -n "$opened" ]] || { echo "Enter on the focused Open button did nothing" >&2; exit 1; }
xdotool windowactivate --sync "$opened" 2>/dev/null || true
sleep 1
type_and_confirm "$(windows_path "$work/movie.srt")"
window_named "^$title - movie.srt\$" >/dev/null || { echo "the source was not opened" >&2; exit 1; }

# at 96 dpi (0.8 of the 120 pixels-per-inch layout): Convert at 391,12 (93 x 31)
click_until '^Save( As)?$' 350 22
type_and_confirm "$(windows_path "$work/movie")"
for _ in $(seq 600); do [[ -s "$work/movie.stl" ]] && break; sleep 0.1; done
wine build/mingw/cli/quintara-convert.exe "$(windows_path "$work/movie.srt")" \
  "$(windows_path "$work/expected.stl")" </dev/null
cmp "$work/movie.stl" "$work/expected.stl"
expect_yellow_text "$work/movie.spf"
echo "quintara.exe converted movie.srt to movie.stl, typed and clicked under wine"

rm "$work/movie.srt"
click_until '^Save( As)?$' 350 22
type_and_confirm "$(windows_path "$work/again")"
box=$(window_named '^Quintara$') || { echo "no error display" >&2; exit 1; }
xdotool windowactivate --sync "$box" 2>/dev/null || true
xdotool key Return
for _ in $(seq 300); do window_named '^Quintara$' 1 >/dev/null || break; sleep 0.1; done
window_named "^$title - movie.srt\$" 10 >/dev/null || { echo "the window is gone" >&2; exit 1; }
[[ ! -e "$work/again.stl" ]]
echo "a failing conversion showed the error display titled Quintara, and the window lives on"

# Enter in the save dialog takes its suggestion: the source's own name beside it
open_source() {
  click_until '^Open$' 250 22
  type_and_confirm "$(windows_path "$1")"
}
convert_by_enter "$work" open_source
