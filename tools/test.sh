#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors (the ci preset) and runs the
# whole test suite: rules, SDL layer, art and sound, tirpa-trace, the real game under a virtual X
# server, then the sanitizer build with its soak and fuzzing, Windows under Wine and the web, and
# last a release built twice in two folders, which must give the same bytes.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
bash "$root/tools/setup-debian.sh" --test
cd "$root"

echo "== build and test"
cmake --preset ci
cmake --build --preset ci -j"$jobs"
ctest --preset ci -j"$jobs"
# The real game on a virtual X server: each case waits on what the game reports, and runs once.
ctest --preset ci-e2e -j"$jobs"

echo "== default configure with only the play packages"
bash "$root/tools/check-default-configure.sh"

echo "== package"
bash "$root/packaging/check-deb.sh" "$root/build/ci"

echo "== sanitizers"
bash "$root/tools/test-sanitized.sh"

echo "== windows"
bash "$root/tools/test-windows.sh"

echo "== web"
bash "$root/tools/test-web.sh"  # the game in a web page and tirpa-trace.js under node

echo "== reproducible release"
# tools/release.sh packs this clone's trees, built above; a fresh clone of the same commit in another
# folder, built from nothing, must give the same bytes.
bash "$root/tools/test-reproducible.sh"
