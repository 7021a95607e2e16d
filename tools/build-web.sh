#!/usr/bin/env bash
# Builds the game for the web: installs what is missing, builds (or reuses) the libraries, then
# the static site in build-web/site/ and tirpa-trace for node in build-web/tirpa-trace.js.
# The pictures, sounds and icon come from a native build of the asset generator in build-web/host/,
# which also holds the native tirpa-trace the web one is compared with.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build-web"
jobs="${TB_JOBS:-$(nproc)}"
bash "$root/tools/setup-debian.sh" --web
. "$root/tools/web/emscripten-env.sh"

echo "== web libraries"
deps="$(TB_JOBS="$jobs" bash "$root/tools/web/build-deps.sh" | tail -n1)"

echo "== pictures and sounds"
cmake -S "$root" -B "$out/host" -DCMAKE_BUILD_TYPE=Release -DTB_BUILD_TESTS=OFF >/dev/null
cmake --build "$out/host" -j"$jobs" --target assets tirpa-trace

echo "== the site and tirpa-trace.js"
emcmake cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=MinSizeRel -DTB_WERROR=ON -DTB_BUILD_TESTS=OFF \
  -DTB_WEB_DEPS="$deps" -DTB_WEB_ASSETS="$out/host" -DTB_PYTHON=/usr/bin/python3 >/dev/null
cmake --build "$out" -j"$jobs" --target web_site tirpa-trace
echo "site: $out/site"

# What a visitor downloads, compressed as a static host serves it.
total=0
for f in "$out"/site/*; do
  raw="$(stat -c %s "$f")"; packed="$(gzip -9c "$f" | wc -c)"; total=$((total + packed))
  printf '  %-22s %9d bytes, %9d gzip\n' "$(basename "$f")" "$raw" "$packed"
done
echo "site transfer (gzip): $total bytes"
