#!/usr/bin/env bash
# Installs what building, playing and testing the game needs on Debian 12 or Ubuntu 22.04+.
# --test adds the test tools, --windows the Windows cross-build and Wine, --web the web build,
# --portable the portable Linux build and its test in a Debian root (tools/build-linux-portable.sh).
# Runs apt-get as root, or through sudo when not root. Installs only what is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libfontconfig-dev
  libpng-dev libvorbis-dev libogg-dev
  fonts-vlgothic
  libgtest-dev
)
for set in "$@"; do
  case "$set" in
    --test) packages+=(xvfb libx11-dev libxtst-dev xdotool x11-utils strace clang libclang-rt-14-dev
                       file dpkg-dev lintian appstream desktop-file-utils openbox) ;;
    # Cross-building for Windows and testing the result under Wine (tools/build-windows.sh).
    --windows) packages+=(g++-mingw-w64-x86-64-posix ninja-build dpkg-dev wine wine64 nsis zip unzip
                          xvfb xdotool x11-utils libx11-dev libxtst-dev) ;;
    # The web build and its tests in the three browser engines (Chromium; WebKit's MiniBrowser with
    # its WebDriver and Firefox, both on a virtual X server); node from Debian only where no node
    # is installed at all.
    --web) packages+=(emscripten ninja-build chromium python3-fonttools dpkg-dev
                      webkit2gtk-driver firefox-esr xvfb xauth)
           command -v node >/dev/null || packages+=(nodejs npm) ;;
    # The portable Linux build: SDL built from Debian's source loads the display, sound and input
    # libraries at run time, but its build reads their headers (X11, Wayland with libdecor, EGL and
    # GL, ALSA, PulseAudio, PipeWire, D-Bus, udev). Its test (tools/test-linux-portable.sh) makes a
    # minimal Debian root and plays the game in it on a virtual X server under openbox.
    --portable) packages+=(ninja-build dpkg-dev
                           libx11-dev libxext-dev libxcursor-dev libxi-dev libxrandr-dev libxss-dev
                           libxfixes-dev libxkbcommon-dev libwayland-dev wayland-protocols
                           libdecor-0-dev libegl-dev libgl-dev libgles-dev libasound2-dev libpulse-dev
                           libpipewire-0.3-dev libdbus-1-dev libudev-dev
                           debootstrap xvfb xdotool x11-apps wmctrl openbox) ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
