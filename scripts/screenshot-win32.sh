#!/usr/bin/env bash
# Takes the README's picture of quintara.exe under wine, on a virtual X server at 96 dpi with a
# window manager and without the mouse pointer: docs/quintara-windows.png (or the given file).
# Needs build/mingw (scripts/test-windows.sh builds it).
set -euo pipefail
cd "$(dirname "$0")/.."
output=${1:-docs/quintara-windows.png}
work=$(mktemp -d)
export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
source scripts/x11-road.sh
start_display "$work" 640x420
wineboot -i </dev/null >/dev/null 2>&1
wine build/mingw/ui/win32/quintara.exe </dev/null >/dev/null 2>&1 &
pids+=($!)
window=
for _ in $(seq 300); do
  window=$(xdotool search --onlyvisible --name '^Quintara 1.0$' 2>/dev/null | head -1) || true
  [[ -n "$window" ]] && break
  sleep 0.1
done
sleep 2
# the window with its frame: the client area grown by the decoration's left and top offsets
read -r width height left top < <(xwininfo -frame -id "$window" |
  awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
       /Relative upper-left X/ {rx=$4} /Relative upper-left Y/ {ry=$4} /Width/ {w=$2}
       /Height/ {h=$2} END {print w+2*rx, h+ry+rx, x-rx, y-ry}')
ffmpeg -loglevel error -y -f x11grab -draw_mouse 0 -video_size 640x420 -i "$DISPLAY" \
  -frames:v 1 -vf "crop=$width:$height:$left:$top" "$output"
echo "wrote $output"
