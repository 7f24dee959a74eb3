#!/usr/bin/env bash
# Cross-builds the engine, quintara-convert and the engine and command-line tests for 64-bit
# Windows with mingw-w64 and runs them under wine, in a fresh wine prefix in a temporary folder.
# The wineserver is started first and stopped at the end, so no helper keeps CTest waiting.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/mingw -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUINTARA_WARNINGS_AS_ERRORS=ON \
  -DQUINTARA_BUILD_BENCHMARKS=OFF -DQUINTARA_GTEST_SOURCE_DIR=/usr/src/googletest >/dev/null
cmake --build build/mingw -j "$(nproc)"

WINEPREFIX=$(mktemp -d /tmp/quintara-wine.XXXXXX)
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="  # no Mono or Gecko prompts
unset DISPLAY
stop_wine() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  rm -rf "$WINEPREFIX"
}
trap stop_wine EXIT
wineserver -p </dev/null >/dev/null 2>&1
wineboot -i </dev/null >/dev/null 2>&1

ctest --test-dir build/mingw --output-on-failure

echo "=== quintara-convert.exe"
convert=build/mingw/cli/quintara-convert.exe
work=$(mktemp -d)
for name in movie.srt movie.sub; do
  wine "$convert" "examples/$name" "$work/out.stl" </dev/null
  cmp "$work/out.stl" "examples/$name.stl"
done
cp examples/movie.sub "$work/source.sub"
if wine "$convert" "$work/source.sub" "$work/source.sub" </dev/null 2>"$work/err.txt"; then
  echo "a script naming its source was written"; exit 1
fi
grep -q "I/O error 32." "$work/err.txt"
cmp "$work/source.sub" examples/movie.sub
# the code-page conversion gives the same bytes as on Linux
printf '1\r\n00:00:01,000 --> 00:00:02,000\r\n\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xd0\x96\r\n' >"$work/utf8.srt"
for page in windows-1252 windows-1251 windows-932; do
  wine "$convert" --encoding "$page" "$work/utf8.srt" "$work/windows.stl" </dev/null 2>/dev/null
  build/release/cli/quintara-convert --encoding "$page" "$work/utf8.srt" "$work/linux.stl" 2>/dev/null
  cmp "$work/windows.stl" "$work/linux.stl"
done
rm -rf "$work"
echo "quintara-convert.exe converts the examples, refuses to replace its source (I/O error 32)" \
  "and writes code pages as on Linux"
