#!/usr/bin/env bash
# Builds the game for 64-bit Windows on this Linux machine: installs what is missing, builds (or
# reuses) the static libraries, and leaves in build-windows/ tirpa-brumli.exe, tirpa-trace.exe, the
# rule tests and the SDL layer's hand tests as .exe files, the portable zip and the installer.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build-windows"
jobs="${TB_JOBS:-$(nproc)}"
bash "$root/tools/setup-debian.sh" --windows

echo "== libraries"
deps="$(TB_JOBS="$jobs" bash "$root/tools/windows/build-deps.sh" | tail -n1)"

# The art and sound generator runs on this machine; the Linux tirpa-trace is the reference the
# Windows one is compared with.
echo "== generated art and sound"
cmake -S "$root" -B "$out/host" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out/host" -j"$jobs" --target assets tirpa-trace

echo "== Windows programs"
cmake -S "$root" -B "$out" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DTIRPA_WINDOWS_DEPS="$deps" -DTB_WINDOWS_ASSETS="$out/host" -DCMAKE_BUILD_TYPE=Release \
  -DTB_WERROR=ON >/dev/null
targets=(tirpa-trace test_shell test_play test_presentation test_tools test_hands)
if [ -n "$(cmake --build "$out" --target help | grep -x 'tirpa-brumli: phony')" ]; then
  targets+=(tirpa-brumli)
fi
cmake --build "$out" -j"$jobs" --target "${targets[@]}"

if [ -e "$out/tirpa-brumli.exe" ]; then
  echo "== packages"
  (cd "$out" && cpack -C Release >/dev/null)
  ls -l "$out"/tirpa-brumli-*-windows-x64.zip "$out"/tirpa-brumli-*-windows-x64-setup.exe
fi
