#!/usr/bin/env bash
# Takes the README's pictures of quintara.exe under wine, on a virtual X server with a window
# manager and without the mouse pointer: at 96 dpi the window as it opens
# (docs/quintara-windows.png); at another density, given after the folder and handed to wine as
# its own, the window with the text colour's pop-up opened and moved by keyboard
# (docs/quintara-windows-colors-192dpi.png and so on). Takes another folder as its argument.
# Needs build/mingw (scripts/test-windows.sh builds it).
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-docs}
export X11_DPI=${2:-96}
suffix=
[[ $X11_DPI == 96 ]] || suffix=-${X11_DPI}dpi
# room below the centred window for the pop-up
screen_width=$((640 * X11_DPI / 96)) screen_height=$((480 * X11_DPI / 96))
mkdir -p "$folder"
work=$(mktemp -d)
export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
source scripts/x11-road.sh
start_display "$work" "${screen_width}x${screen_height}"
wineboot -i </dev/null >/dev/null 2>&1
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$X11_DPI" /f \
  </dev/null >/dev/null 2>&1
wineserver -w
wine build/mingw/ui/win32/quintara.exe </dev/null >/dev/null 2>&1 &
pids+=($!)
window=
for _ in $(seq 300); do
  window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -1) || true
  [[ -n "$window" ]] && break
  sleep 0.1
done
sleep 2
measure_frame "$window"

if [[ -z $suffix ]]; then
  grab_frame "$folder/quintara-windows.png" "$frame_width" "$frame_height"
  exit 0
fi
# seven Tabs from Open reach the text colour; Space opens its pop-up on white, Down goes to yellow
xdotool key --delay 100 Tab Tab Tab Tab Tab Tab Tab space
sleep 1
xdotool key Down
sleep 1
# the pop-up hangs below the selector
grab_frame "$folder/quintara-windows-colors$suffix.png" "$frame_width" \
  "$((frame_height + 90 * X11_DPI / 96))"
