#!/usr/bin/env bash
# Installs, from Debian's archive, everything Quintara needs to build, run and test.
# Run as root on Debian 12; packages already present are left as they are.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git clang-format
  googletest libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev
  libpugixml-dev shared-mime-info libglib2.0-bin xdg-utils libfile-mimeinfo-perl
  qt6-base-dev libxcb1-dev libfontconfig-dev fonts-liberation2 fonts-dejavu-core xvfb xauth openbox x11-utils xdotool
  ffmpeg time lintian man-db
  g++-mingw-w64-x86-64-posix wine wine64 nsis unzip
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
fi
