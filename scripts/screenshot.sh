#!/usr/bin/env bash
# Takes the README's pictures of the Quintara window under a virtual X server with a window
# manager for the title bar and without the mouse pointer: the window as it opens
# (docs/quintara-window.png) and with the first colour selector's pop-up open, the keyboard moved
# from the current colour to the one on its right (docs/quintara-colors.png). Takes another folder as its argument, and a density in dots per
# inch after it: at another density than 96 it takes the second picture only, which shows the
# whole window too (docs/quintara-colors-192dpi.png and so on).
# Needs a built build/release/ui/qt/quintara (scripts/run.sh builds it).
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-docs}
export X11_DPI=${2:-96}
suffix=
[[ $X11_DPI == 96 ]] || suffix=-${X11_DPI}dpi
screen_width=$((640 * X11_DPI / 96)) screen_height=$((420 * X11_DPI / 96))
mkdir -p "$folder"
work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT
source scripts/x11-road.sh
start_display "$work" "${screen_width}x${screen_height}"
QT_QPA_PLATFORM=xcb build/release/ui/qt/quintara &
pids+=($!)
sleep 3
window=$(xwininfo -root -tree | awk -v title="\"$title\"" 'index($0, title) && !found {print $1; found=1}')
measure_frame "$window"

scaled() { echo $(($1 * X11_DPI / 96)); }
xdotool mousemove "$((screen_width - 1))" "$((screen_height - 1))"  # out of the way
[[ -n $suffix ]] || grab_frame "$folder/quintara-window.png" "$frame_width" "$frame_height"
# the first colour selector sits at 364,144 (52 x 26) in the 120 pixels-per-inch layout
xdotool mousemove --window "$window" "$(scaled 310)" "$(scaled 125)" click 1
sleep 1
xdotool mousemove "$((screen_width - 1))" "$((screen_height - 1))"
xdotool key Right
sleep 0.5
# the pop-up hangs below the selector and past the window's right edge
grab_frame "$folder/quintara-colors$suffix.png" "$((frame_width + $(scaled 16)))" \
  "$((frame_height + $(scaled 64)))"
