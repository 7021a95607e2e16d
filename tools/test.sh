#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors (the ci preset) and runs the
# whole test suite: rules, SDL layer, art and sound, tirpa-trace, the real game under a virtual X
# server, then the sanitizer build with its soak and fuzzing, Windows under Wine and the web, and
# last a release built twice in two folders, which must give the same bytes.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
# stage NAME: ends the stage before (printing how long it took) and begins the next.
stage_name=""
stage_began=$SECONDS
stage() {
  [ -z "$stage_name" ] || echo "time: $stage_name took $((SECONDS - stage_began)) s"
  stage_name="$1"
  stage_began=$SECONDS
  [ -z "$stage_name" ] || echo "== $stage_name"
}
stage "set-up"
bash "$root/tools/setup-debian.sh" --test
cd "$root"

stage "build and test"
cmake --preset ci
cmake --build --preset ci -j"$jobs"
ctest --preset ci -j"$jobs"
# The real game on a virtual X server: each case waits on what the game reports, and runs once.
ctest --preset ci-e2e -j"$jobs"

stage "default configure with only the play packages"
bash "$root/tools/check-default-configure.sh"

stage "sanitizers"
bash "$root/tools/test-sanitized.sh"

stage "windows"
bash "$root/tools/test-windows.sh"

stage "portable linux"
bash "$root/tools/test-linux-portable.sh"  # the tar.gz in a minimal Debian root without its libraries

stage "web"
bash "$root/tools/test-web.sh"  # the game in a web page and tirpa-trace.js under node

stage "reproducible release"
# tools/release.sh packs this clone's trees, built above, and checks the .deb as Debian and the
# desktops do (packaging/check-deb.sh); a fresh clone of the same commit in another folder, built
# from nothing, must give the same bytes.
bash "$root/tools/test-reproducible.sh"
stage ""
echo "time: the whole run took $SECONDS s"
