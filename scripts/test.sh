#!/usr/bin/env bash
# Sets everything up and runs every test, stage by stage: formatting (and the paths the docs name,
# and the rooms' layering); the release build with
# warnings as errors (engine, command line, shared window logic, window, ffmpeg interoperability);
# one conversion through the window under Xvfb; the Debian package (lintian, manual pages); the
# engine with a 64-bit long double; the conversion comparisons with the byte scans' plain loops
# only; everything again under AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer; a
# bounded fuzzing run; and the Windows build under wine (tests, the native window's road, packages).
#   bash scripts/test.sh              every stage
#   bash scripts/test.sh STAGE...     just those (names: bash scripts/test.sh --list)
# Exits non-zero on any failure. Build trees go to build/.
set -euo pipefail
cd "$(dirname "$0")/.."

stages=(formatting release desktop-road package long-double-64 scalar sanitizers fuzz windows)
if [[ ${1:-} == --list ]]; then
  printf '%s\n' "${stages[@]}"
  exit 0
fi
for stage in "$@"; do
  [[ " ${stages[*]} " == *" $stage "* ]] || { echo "no stage '$stage' (try --list)" >&2; exit 2; }
done
chosen=("$@")
((${#chosen[@]})) || chosen=("${stages[@]}")

bash scripts/install-dependencies.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"

ran=0
skipped=0
# count_tests CTEST_LOG: adds a CTest run's tests to the totals printed at the end
count_tests() {
  ran=$((ran + $(sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p' "$1" | tail -1)))
  skipped=$((skipped + $(grep -c '(Skipped)' "$1" || true)))
}

# build_test PRESET: configures, builds and tests with the preset of CMakePresets.json; TESTS (a
# CTest -R expression) picks the tests
build_test() {
  local name=$1
  cmake --preset "$name" >/dev/null
  cmake --build --preset "$name" -j "$jobs"
  ctest --preset "$name" -j "$jobs" ${TESTS:+-R "$TESTS"} | tee "build/$name/ctest.log"
  count_tests "build/$name/ctest.log"
}

# the release build the road and the package stages use, built when a stage runs without it
release_build() {
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$jobs"
}

stage_formatting() {
  git ls-files '*.cpp' '*.h' ':!third_party' | xargs clang-format --dry-run --Werror
  bash scripts/check-tree.sh
}

stage_release() {
  build_test release
}

# A conversion through the window under a real X server, typed and clicked.
stage_desktop-road() {
  release_build
  bash scripts/desktop-road.sh
}

# The Debian package passes lintian, installs, declares its dependencies, runs and has its
# manual pages.
stage_package() {
  release_build
  (cd build/release && rm -f quintara_*.deb && cpack -G DEB >/dev/null)
  local package manual status=0
  package=$(ls build/release/quintara_*.deb)
  lintian --fail-on error,warning "$package"
  dpkg-deb -f "$package" Depends | grep -q libqt6widgets6
  dpkg-deb -f "$package" Depends | grep -q fonts-liberation2
  apt-get install -y -qq "./$package" >/dev/null
  manual=$(MANPAGER=cat man quintara-convert)
  grep -q -- "--encoding NAME" <<<"$manual"
  # the formats, filled in from the engine's list when the page was made
  grep -q "WebVTT" <<<"$manual" && grep -q "\*.ass, \*.ssa" <<<"$manual"
  manual=$(MANPAGER=cat man quintara)
  grep -q "quintara-convert" <<<"$manual"
  quintara-convert examples/movie.srt build/package-check.stl
  cmp build/package-check.stl examples/movie.srt.stl
  QT_QPA_PLATFORM=offscreen timeout 3 quintara && exit 1 || [[ $? == 124 ]]
  # a display that cannot be reached is a message and exit code 1, not Qt's abort
  DISPLAY=:199 QT_QPA_PLATFORM='' quintara 2>build/no-display.txt || status=$?
  [[ $status == 1 ]] || { echo "quintara exited with $status on an unreachable display"; exit 1; }
  grep -q "cannot be reached.*quintara-convert" build/no-display.txt
  test -f /usr/share/applications/quintara.desktop
  apt-get remove -y -qq quintara >/dev/null
  echo "package installs and runs"
}

# A compiler whose long double is a plain double: the engine must give the same frames.
stage_long-double-64() {
  build_test long-double-64
}

# Whole conversions with the byte scans' plain loops (their SSE2, word and AVX-512 twins off): the
# comparisons of scripts and readings must hold for them too.
stage_scalar() {
  TESTS='Corpus|ConversionJob|SourceReader|Scan|Endurance|CommandLine|Batch' build_test scalar
}

# Every test again with AddressSanitizer (with LeakSanitizer) and UndefinedBehaviorSanitizer.
stage_sanitizers() {
  build_test sanitizers
}

# Fuzzing, about a minute a target.
stage_fuzz() {
  FUZZ_SECONDS=${FUZZ_SECONDS:-60} bash scripts/fuzz.sh
}

# The engine and command line built for Windows and tested under wine.
stage_windows() {
  bash scripts/test-windows.sh | tee build/windows.log
  count_tests build/windows.log
}

mkdir -p build
for stage in "${chosen[@]}"; do
  echo "=== $stage"
  "stage_$stage"
done

echo
echo "stages: ${chosen[*]}"
echo "tests: $((ran - skipped)) passed, 0 failed, $skipped skipped"
