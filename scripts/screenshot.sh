#!/usr/bin/env bash
# Takes the README's pictures of the Quintara window under a virtual X server with a window
# manager for the title bar and without the mouse pointer: the window as it opens
# (docs/quintara-window.png) and with the first colour selector's pop-up open
# (docs/quintara-colors.png). Takes another folder as its argument, and a density in dots per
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
window=$(xwininfo -root -tree | awk '/"Quintara 1.0"/ && !found {print $1; found=1}')
# the window with its frame: the client area grown by the decoration's left and top offsets
read -r width height left top < <(xwininfo -frame -id "$window" |
  awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
       /Relative upper-left X/ {rx=$4} /Relative upper-left Y/ {ry=$4} /Width/ {w=$2}
       /Height/ {h=$2} END {print w+2*rx, h+ry+rx, x-rx, y-ry}')

# grab FILE WIDTH HEIGHT: the screen from the window's top left corner, within the screen
grab() {
  local w=$(($2 < screen_width - left ? $2 : screen_width - left))
  local h=$(($3 < screen_height - top ? $3 : screen_height - top))
  ffmpeg -loglevel error -y -f x11grab -draw_mouse 0 -video_size "${screen_width}x${screen_height}" \
    -i "$DISPLAY" -frames:v 1 -vf "crop=$w:$h:$left:$top" "$1"
  echo "wrote $1"
}

scaled() { echo $(($1 * X11_DPI / 96)); }
xdotool mousemove "$((screen_width - 1))" "$((screen_height - 1))"  # out of the way
[[ -n $suffix ]] || grab "$folder/quintara-window.png" "$width" "$height"
# the first colour selector sits at 364,144 (52 x 26) in the 120 pixels-per-inch layout
xdotool mousemove --window "$window" "$(scaled 310)" "$(scaled 125)" click 1
sleep 1
# the pop-up hangs below the selector and past the window's right edge
grab "$folder/quintara-colors$suffix.png" "$((width + $(scaled 16)))" "$((height + $(scaled 64)))"
