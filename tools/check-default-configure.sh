#!/usr/bin/env bash
# A default configure on a machine with only the play packages (`tools/setup-debian.sh` without
# --test) must succeed, skipping the end-to-end tests with a message. CMake is pointed away from X11
# and so from XTest, which only the test set-up installs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
if ! cmake -S "$root" -B "$scratch/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_DISABLE_FIND_PACKAGE_X11=ON \
     >"$scratch/configure.log" 2>&1; then
  cat "$scratch/configure.log" >&2
  echo "a default configure without the end-to-end test packages failed" >&2
  exit 1
fi
grep "End-to-end tests skipped" "$scratch/configure.log" || {
  echo "the end-to-end test packages were not hidden from the configure" >&2
  exit 1
}
