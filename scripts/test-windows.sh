#!/usr/bin/env bash
# Cross-builds everything for 64-bit Windows with mingw-w64 (the engine, quintara-convert, the
# native window quintara.exe and their tests) and runs the tests under wine, in a fresh wine prefix
# in a temporary folder, on a virtual X server for the window; then takes the window's road
# through its dialogs and builds the Windows packages (zip, and the installer where makensis is
# present, which is installed silently, used and uninstalled). The wineserver is started first and
# stopped at the end, so no helper keeps CTest waiting.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset mingw >/dev/null
cmake --build --preset mingw -j "$(nproc)"

WINEPREFIX=$(mktemp -d /tmp/quintara-wine.XXXXXX)
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="  # no Mono or Gecko prompts
# the window's tests need a display: a virtual one of its own
pids=()
source scripts/x11-road.sh
mkdir "$WINEPREFIX.x11"
stop_wine() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  kill "${pids[@]}" 2>/dev/null || true
  rm -rf "$WINEPREFIX" "$WINEPREFIX.x11"
}
trap stop_wine EXIT
start_server "$WINEPREFIX.x11"
wineserver -p </dev/null >/dev/null 2>&1
wineboot -i </dev/null >/dev/null 2>&1

ctest --preset mingw

echo "=== quintara-convert.exe"
convert=build/mingw/cli/quintara-convert.exe
work=$(mktemp -d)
for name in movie.srt movie.sub; do
  wine "$convert" "examples/$name" "$work/out.stl" </dev/null
  cmp "$work/out.stl" "examples/$name.stl"
done
# a name outside the ANSI code page (windows-1252 here), given on the command line
unusual="$work/Łódź 映画 ☃"
cp examples/movie.srt "$unusual.srt"
wine "$convert" --palette "$unusual.srt" "$unusual.stl" </dev/null
cmp "$unusual.stl" examples/movie.srt.stl
test -f "$unusual.spf"
# and in a batch, whose script takes the source's name
wine "$convert" --out-dir "$work/batch" "$unusual.srt" </dev/null 2>/dev/null
cmp "$work/batch/Łódź 映画 ☃.stl" examples/movie.srt.stl
cp examples/movie.sub "$work/source.sub"
if wine "$convert" "$work/source.sub" "$work/source.sub" </dev/null 2>"$work/err.txt"; then
  echo "a script naming its source was written"; exit 1
fi
grep -q "source.sub already exists and is not a subtitle script: --force replaces it." "$work/err.txt"
if wine "$convert" --force "$work/source.sub" "$work/source.sub" </dev/null 2>"$work/err.txt"; then
  echo "a script naming its source was written with --force"; exit 1
fi
grep -q "I/O error 32." "$work/err.txt"
cmp "$work/source.sub" examples/movie.sub
# the code-page conversion gives the same bytes as on Linux
# (with the forms Japanese texts use for what windows-932 holds as others: — 〜 − ‖ ¢)
printf '1\r\n00:00:01,000 --> 00:00:02,000\r\n\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xd0\x96 Vi\xe1\xbb\x87t\r\n' >"$work/utf8.srt"
printf '\xe2\x80\x94 \xe3\x80\x9c \xe2\x88\x92 \xe2\x80\x96 \xc2\xa2 \xe6\x97\xa5\xe6\x9c\xac\r\n' >>"$work/utf8.srt"
for page in windows-1252 windows-1251 windows-932 windows-936 windows-949 windows-950 windows-1258; do
  wine "$convert" --encoding "$page" "$work/utf8.srt" "$work/windows.stl" </dev/null 2>/dev/null
  build/release/cli/quintara-convert --encoding "$page" "$work/utf8.srt" "$work/linux.stl" 2>/dev/null
  cmp "$work/windows.stl" "$work/linux.stl"
done
rm -rf "$work"
echo "quintara-convert.exe converts the examples, refuses to replace its source (without --force," \
  "and with it: I/O error 32) and writes code pages as on Linux"

echo "=== quintara.exe"
# it needs nothing but Windows' own libraries
imports=$(x86_64-w64-mingw32-objdump -p build/mingw/ui/win32/quintara.exe | sed -n 's/.*DLL Name: //p')
for library in $imports; do
  case "${library,,}" in
    kernel32.dll | user32.dll | gdi32.dll | comctl32.dll | comdlg32.dll | ole32.dll | shell32.dll | msvcrt.dll) ;;
    *) echo "quintara.exe imports $library"; exit 1 ;;
  esac
done
echo "quintara.exe imports only Windows' own libraries:" $imports
bash scripts/desktop-road-win32.sh

echo "=== Windows packages"
(cd build/mingw && rm -f quintara-*.zip quintara-*.exe && cpack -G ZIP >/dev/null)
listing=$(unzip -l build/mingw/quintara-*.zip)
for file in quintara.exe quintara-convert.exe README.md LICENSE; do
  grep -q "/$file\$" <<<"$listing" || { echo "the zip lacks $file"; exit 1; }
done
echo "the zip holds quintara.exe, quintara-convert.exe, README.md and LICENSE"
if command -v makensis >/dev/null; then
  (cd build/mingw && cpack -G NSIS >/dev/null)
  installer=$(ls build/mingw/quintara-*.exe)
  file "$installer" | grep -q "PE32+ executable (GUI) x86-64" || { echo "$installer is no 64-bit program"; exit 1; }
  # installed silently, found where Windows users look, used, and uninstalled without a trace
  # (the wineserver stays up for the whole run, so the installer's end is waited for as such)
  wine "$installer" /S </dev/null
  programs="$WINEPREFIX/drive_c/Program Files/Quintara"
  menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Quintara"
  for file in "$programs/quintara.exe" "$programs/quintara-convert.exe" "$menu/Quintara.lnk"; do
    test -f "$file" || { echo "the installer did not install $file"; exit 1; }
  done
  work=$(mktemp -d)
  wine 'C:\Program Files\Quintara\quintara-convert.exe' examples/movie.srt "$work/mine.stl" </dev/null
  cmp "$work/mine.stl" examples/movie.srt.stl
  # the uninstaller copies itself away and runs from there: its end shows as the folder going
  wine 'C:\Program Files\Quintara\Uninstall.exe' /S </dev/null
  for _ in $(seq 60); do [[ -e "$programs" ]] || break; sleep 1; done
  if [[ -e "$programs" || -e "$menu" ]]; then echo "the uninstaller left Quintara behind"; exit 1; fi
  if wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null |
    grep -qi quintara; then
    echo "the uninstaller left its registry key"; exit 1
  fi
  if wine reg query 'HKLM\Software\Quintara' </dev/null >/dev/null 2>&1; then
    echo "the uninstaller left HKLM\Software\Quintara"; exit 1
  fi
  test -f "$work/mine.stl"  # the user's files stay
  rm -rf "$work"
  echo "$(basename "$installer"): a 64-bit installer that installs into Program Files with a" \
    "Start-menu entry, and an uninstaller that leaves only the user's files"
fi
