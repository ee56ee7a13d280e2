#!/usr/bin/env bash
# Installs what the build, the program and the tests need, only when missing.
set -euo pipefail
pkgs=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-charts-dev qt6-multimedia-dev qt6-image-formats-plugins qt6-qpa-plugins
  libgif-dev libchm-dev fp-utils libbenchmark-dev
  fonts-urw-base35 fonts-liberation2 fonts-dejavu-core
  xvfb xauth espeak-ng
  openbox python3 python3-xlib x11-utils
  pulseaudio pulseaudio-utils
)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
