#!/usr/bin/env bash
# Takes pictures of the message boxes a person meets, in the Qt window (qt) or quintara.exe under
# wine (win32), at a density (96 unless told), into a folder: the notice after a conversion with
# characters written as "?" and a subtitle that ends before it starts (notice) and the window behind
# it with its foot line (status), the notice of a face without the script's letters (letters), the
# question before
# replacing another source's script (replace), the refusal of the source as its own script
# (source) and the failure of a source moved away after it was opened (failure).
#   bash scripts/screenshot-boxes.sh FOLDER [DPI] [qt|win32]
# Needs build/release (scripts/run.sh) or build/mingw (scripts/test-windows.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
folder=$1
export X11_DPI=${2:-96}
kind=${3:-qt}
mkdir -p "$folder"
work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; [[ $kind == win32 ]] && wineserver -k 2>/dev/null; rm -rf "$work"' EXIT
source scripts/x11-road.sh
start_display "$work" "$((800 * X11_DPI / 96))x$((600 * X11_DPI / 96))"
scaled() { echo $(($1 * X11_DPI / 96)); }

# the sources: a SubRip file with a square root (windows-1252 lacks it), a snowman (no code page
# holds it) and a subtitle that ends before it starts; and a frame-based one saved as .stl, a name
# Windows' save dialog takes as typed (it adds .stl to any other)
printf '1\r\n00:00:01,000 --> 00:00:02,000\r\n\xe2\x88\x9a2 \xe2\x98\x83\r\n\r\n2\r\n00:00:05,000 --> 00:00:03,000\r\nSlip\r\n' \
  >"$work/glyphs.srt"
printf '{25}{50}Other\r\n' >"$work/other.stl"
# a Japanese film: its letters in windows-932, which the script's face (Arial) lacks
printf '1\r\n00:00:01,000 --> 00:00:02,000\r\n\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\r\n' >"$work/film.srt"

if [[ $kind == win32 ]]; then
  export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  wineboot -i </dev/null >/dev/null 2>&1
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$X11_DPI" /f \
    </dev/null >/dev/null 2>&1
  wineserver -w
  wine build/mingw/ui/win32/quintara.exe </dev/null >/dev/null 2>&1 &
  path_of() { echo "Z:${1//\//\\}"; }
  save_title='^Save( As)?$'
else
  QT_QPA_PLATFORM=xcb build/release/ui/qt/quintara >"$work/quintara.log" 2>&1 &
  path_of() { echo "$1"; }
  save_title='^Save As$'
fi
pids+=($!)
window=$(activate_main "^$title\$")

type_and_confirm() {
  xdotool key ctrl+a
  xdotool type --delay 10 "$1"
  xdotool key Return
}
open_source() {
  click_until '^Open$' "$(scaled 250)" "$(scaled 22)"
  type_and_confirm "$(path_of "$work/$1")"
  window_named "^$title - $1\$" >/dev/null || { echo "$1 was not opened" >&2; exit 1; }
}
convert_to() {
  click_until "$save_title" "$(scaled 350)" "$(scaled 22)"
  type_and_confirm "$(path_of "$1")"
}
# the save dialog that a No, or a refusal, brings back, closed
close_save_dialog() {
  local dialog
  dialog=$(window_named "$save_title")
  xdotool windowactivate --sync "$dialog" 2>/dev/null || true
  sleep 1
  xdotool key Escape
  for _ in $(seq 50); do window_named "$save_title" 1 >/dev/null || break; sleep 0.1; done
}
# shoot NAME KEY: the box titled Quintara, then KEY closes it
shoot() {
  local box=
  for _ in $(seq 100); do
    box=$(xdotool search --onlyvisible --name '^Quintara$' 2>/dev/null | head -1) || true
    [[ -n $box ]] && break
    sleep 0.1
  done
  if [[ -z $box ]]; then
    frame_left=0 frame_top=0
    grab_frame "$folder/$kind-$1-${X11_DPI}dpi-missing.png" 4000 4000
    echo "no box for $1" >&2
    exit 1
  fi
  sleep 1
  measure_frame "$box"
  grab_frame "$folder/$kind-$1-${X11_DPI}dpi.png" "$frame_width" "$frame_height"
  xdotool windowactivate --sync "$box" 2>/dev/null || true
  xdotool key "$2"
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^Quintara$' >/dev/null 2>&1 || break
    sleep 0.1
  done
}

open_source glyphs.srt
convert_to "$work/glyphs.stl"
shoot notice Return
# the window behind it, its foot line saying what the conversion did
sleep 1
measure_frame "$window"
grab_frame "$folder/$kind-status-${X11_DPI}dpi.png" "$frame_width" "$frame_height"
open_source film.srt
convert_to "$work/film.stl"
shoot letters Return
open_source other.stl
convert_to "$work/glyphs.stl"
shoot replace n
# No brings the save dialog back; it is closed before the next conversion
close_save_dialog
convert_to "$work/other.stl"
shoot source Return
close_save_dialog
rm "$work/other.stl"
convert_to "$work/moved.stl"
shoot failure Return
