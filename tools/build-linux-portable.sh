#!/usr/bin/env bash
# Builds the portable Linux game (the linux-portable preset) and packs it:
#
#   build/linux-portable/tirpa-brumli-VERSION-linux-x64.tar.gz
#
# one folder, tirpa-brumli-VERSION-linux-x64/, with the program, graphic/, sound/, font/ (VL Gothic
# and its licence), LICENSE and README, that runs wherever it is unpacked on a 64-bit Linux desktop.
# Installs what is missing; the configure builds (or reuses from the cache) the static libraries
# with tools/deps/build-deps.sh linux, and the build brings the native art and sound build
# (build/release) up to date. tools/test-linux-portable.sh tests the result in a minimal Debian root.
#
# The same commit gives the same bytes in any folder: members sorted by name, every one with the
# time SOURCE_DATE_EPOCH names (by default the last commit's), owned by root (0/0), fixed modes, and
# gzip without a name or time. TB_JOBS sets the parallel jobs (default: every core).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build/linux-portable"
jobs="${TB_JOBS:-$(nproc)}"
bash "$root/tools/setup-debian.sh" --portable
cd "$root"

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH="$(git log -1 --format=%ct 2>/dev/null)" \
    || { echo "build-linux-portable.sh: not a git clone: set SOURCE_DATE_EPOCH" >&2; exit 1; }
fi
export SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C.UTF-8  # file names hold Japanese; sorted by code point
umask 022

echo "== the portable Linux game"
TB_JOBS="$jobs" cmake --preset linux-portable >/dev/null
cmake --build --preset linux-portable -j"$jobs"

echo "== its tar.gz"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/CMakeCache.txt")"
[ -n "$version" ] || { echo "build-linux-portable.sh: no version in $out/CMakeCache.txt" >&2; exit 1; }
name="tirpa-brumli-$version-linux-x64"
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
cmake --install "$out" --prefix "$stage/$name" --strip >/dev/null
find "$stage/$name" -type d -exec chmod 0755 {} +
find "$stage/$name" -type f -exec chmod 0644 {} +
chmod 0755 "$stage/$name/tirpa-brumli"
rm -f "$out"/tirpa-brumli-*-linux-x64.tar.gz
tar --create --format=gnu --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=root:0 --group=root:0 \
    --directory="$stage" "$name" | gzip -9 -n >"$out/$name.tar.gz.part"
mv "$out/$name.tar.gz.part" "$out/$name.tar.gz"
(cd "$out" && ls -l "$name.tar.gz" && sha256sum "$name.tar.gz")
