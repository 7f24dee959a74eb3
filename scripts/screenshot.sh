#!/usr/bin/env bash
# Takes a screenshot of the Quintara window under a virtual X server at 96 dpi, with a window
# manager for the title bar, and writes it to docs/quintara-window.png (or the given file).
# Needs a built build/release/ui/quintara (scripts/run.sh builds it).
set -euo pipefail
cd "$(dirname "$0")/.."
output=${1:-docs/quintara-window.png}
mkdir -p "$(dirname "$output")"
display=:97
Xvfb "$display" -screen 0 640x420x24 -dpi 96 -nolisten tcp &
xvfb=$!
trap 'kill $quintara $manager $xvfb 2>/dev/null || true' EXIT
sleep 1
DISPLAY=$display openbox &
manager=$!
sleep 1
DISPLAY=$display QT_QPA_PLATFORM=xcb build/release/ui/quintara &
quintara=$!
sleep 3
window=$(DISPLAY=$display xwininfo -root -tree | awk '/"Quintara 1.0"/ && !found {print $1; found=1}')
# the window with its frame: the client area grown by the decoration's left and top offsets
geometry=$(DISPLAY=$display xwininfo -frame -id "$window" |
  awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
       /Relative upper-left X/ {rx=$4} /Relative upper-left Y/ {ry=$4} /Width/ {w=$2}
       /Height/ {h=$2} END {print w+2*rx ":" h+ry+rx ":" x-rx ":" y-ry}')
ffmpeg -loglevel error -y -f x11grab -video_size 640x420 -i "$display" -frames:v 1 \
  -vf "crop=$geometry" "$output"
echo "wrote $output"
