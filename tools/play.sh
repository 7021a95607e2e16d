#!/usr/bin/env bash
# Installs what is missing, builds the game with its art and sound, and starts it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/setup-debian.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DTB_BUILD_TESTS=OFF
cmake --build "$root/build" -j"$(nproc)"
cd "$root/build"
exec ./tirpa-brumli
