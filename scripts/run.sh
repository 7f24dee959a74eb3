#!/usr/bin/env bash
# Sets everything up, builds Quintara and converts the bundled example with quintara-convert.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-dependencies.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j "$(nproc)"
build/release/cli/quintara-convert --palette examples/movie.srt build/movie.stl
echo "Converted examples/movie.srt to build/movie.stl (and build/movie.spf):"
cat build/movie.stl
