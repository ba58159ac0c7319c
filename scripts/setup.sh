#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Solvanti needs.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-14-dev llvm
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-serialport-dev qt6-multimedia-dev
  libgl-dev libglx-dev libopengl-dev libvulkan-dev
  libfluidsynth-dev timgm6mb-soundfont pulseaudio pulseaudio-utils
  fonts-dejavu-core fonts-ebgaramond
  xdg-utils
  xvfb xauth x11-utils xdotool imagemagick dbus at-spi2-core python3-pyatspi
  clang-format
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get -o DPkg::Lock::Timeout=300 update
  $sudo apt-get -o DPkg::Lock::Timeout=300 install -y --no-install-recommends "${missing[@]}"
fi
