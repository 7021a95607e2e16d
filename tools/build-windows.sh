#!/usr/bin/env bash
# Builds the game for 64-bit Windows on this Linux machine (the windows preset): installs what is
# missing; the configure builds (or reuses from the cache) the static libraries with
# tools/deps/build-deps.sh, and the build brings the native art and sound build (build/release) up
# to date. Leaves in build/windows/ tirpa-brumli.exe, tirpa-trace.exe, the rule tests and the SDL
# layer's hand tests as .exe files, the portable zip and the installer (packaging/pack.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build/windows"
jobs="${TB_JOBS:-$(nproc)}"
bash "$root/tools/setup-debian.sh" --windows
cd "$root"

echo "== Windows programs"
TB_JOBS="$jobs" cmake --preset windows >/dev/null
cmake --build --preset windows -j"$jobs"

echo "== packages"
made="$(bash "$root/packaging/pack.sh" windows "$out")"
mapfile -t made <<<"$made"
ls -l "${made[@]}"
