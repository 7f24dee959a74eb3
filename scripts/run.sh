#!/usr/bin/env bash
# Sets everything up, builds Quintara and starts the window. Without a graphical session it
# converts the bundled example with quintara-convert instead and says so.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-dependencies.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  exec build/release/ui/qt/quintara
fi
echo "No graphical session (DISPLAY is not set): converting the bundled example instead."
build/release/cli/quintara-convert --palette examples/movie.srt build/movie.stl
echo "Converted examples/movie.srt to build/movie.stl (and build/movie.spf):"
cat build/movie.stl
