#!/usr/bin/env bash
# Packs a built cross target for its players, the one way both the build scripts and tools/release.sh
# do it, so that what the tests try is what a release publishes, byte for byte:
#
#   pack.sh windows BUILD_DIR   BUILD_DIR/tirpa-brumli-VERSION-windows-x64-setup.exe (cpack's NSIS)
#                               and BUILD_DIR/tirpa-brumli-VERSION-windows-x64.zip: what the installer
#                               installs, in a folder of that name
#   pack.sh web BUILD_DIR       BUILD_DIR/tirpa-brumli-VERSION-web.zip: the site, index.html at the top
#
# Every zip is made by packaging/zip_tree.py (sorted, names flagged as UTF-8, fixed times and
# permissions). Times are SOURCE_DATE_EPOCH's, by default the last commit's. Prints the files made.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
target="${1:-}"
build="${2:-}"
[ -n "$build" ] && [ -f "$build/CMakeCache.txt" ] || { echo "usage: pack.sh windows|web BUILD_DIR" >&2; exit 2; }
build="$(cd "$build" && pwd)"
export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)}"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
[ -n "$version" ] || { echo "pack.sh: no version in $build/CMakeCache.txt" >&2; exit 1; }
zip_tree() { /usr/bin/python3 "$root/packaging/zip_tree.py" "$@"; }

case "$target" in
  windows)
    name="tirpa-brumli-$version-windows-x64"
    rm -f "$build/$name.zip" "$build/$name-setup.exe"
    (cd "$build" && cpack -C Release >/dev/null)
    stage="$build/zip-stage"
    rm -rf "$stage"
    cmake --install "$build" --prefix "$stage/$name" >/dev/null
    zip_tree pack "$stage" "$build/$name.zip"
    rm -rf "$stage"
    echo "$build/$name-setup.exe"
    echo "$build/$name.zip"
    ;;
  web)
    name="tirpa-brumli-$version-web"
    [ -f "$build/site/index.html" ] || { echo "pack.sh: no site in $build/site" >&2; exit 1; }
    zip_tree pack "$build/site" "$build/$name.zip"
    echo "$build/$name.zip"
    ;;
  *) echo "usage: pack.sh windows|web BUILD_DIR" >&2; exit 2 ;;
esac
