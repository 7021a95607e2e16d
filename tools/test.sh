#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs the whole test suite:
# rules, SDL layer, art and sound, tirpa-trace, the real game under a virtual X server, then the
# sanitizer build with its soak and fuzzing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
bash "$root/tools/setup-debian.sh" --test

echo "== build and test"
cmake -S "$root" -B "$root/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTB_WERROR=ON
cmake --build "$root/build-test" -j"$jobs"
(cd "$root/build-test" && ctest --output-on-failure -j"$jobs" -LE e2e)
# The real game on a virtual X server: each case waits on what the game reports, and runs once.
(cd "$root/build-test" && ctest --output-on-failure -j"$jobs" -L e2e)

echo "== default configure with only the play packages"
bash "$root/tools/check-default-configure.sh"

echo "== package"
bash "$root/packaging/check-deb.sh" "$root/build-test"

echo "== sanitizers"
bash "$root/tools/test-sanitized.sh"

echo "== windows"
bash "$root/tools/test-windows.sh"

echo "== web"
bash "$root/tools/test-web.sh"  # the game in a web page and tirpa-trace.js under node
