#!/usr/bin/env bash
# Installs what is missing, builds the game with its art and sound (the release preset), starts it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/setup-debian.sh"
cd "$root"
cmake --preset release
cmake --build --preset release -j"$(nproc)"
cd "$root/build/release"
exec ./tirpa-brumli
