#!/usr/bin/env bash
# Builds the game's libraries for 64-bit Windows as static libraries, from Debian's own source
# packages, with the mingw-w64 toolchain file: zlib, libpng, libogg, libvorbis, FreeType, SDL2,
# SDL2_image (PNG through libpng only), SDL2_mixer (Ogg Vorbis through libvorbisfile only) and
# SDL2_ttf (no HarfBuzz); and GoogleTest, for the rule tests built as Windows programs.
#
#   build-deps.sh        prints the finished prefix as its last line
#
# The prefix is $TB_DEPS_CACHE/windows-<key> (by default under ~/.cache/tirpa-brumli-deps), the key
# made of the source versions and this script and the toolchain file, so a finished prefix is reused
# and any change to them builds a new one. Sources are unpacked under the same cache root.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
cache="${TB_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tirpa-brumli-deps}"
jobs="${TB_JOBS:-2}"
packages=(zlib libpng1.6 libogg libvorbis freetype libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf googletest)

versions="$(bash "$root/tools/deps/debian-sources.sh" unpack "$cache/src" "${packages[@]}")"
key="$( { echo "$versions"; cat "${BASH_SOURCE[0]}" "$toolchain"; } | sha256sum | cut -c1-16)"
prefix="$cache/windows-$key"

mkdir -p "$cache"
exec 9>"$prefix.lock"
flock 9  # another build of the same key finishes first, then this one reuses it
if [ -f "$prefix/.complete" ]; then
  echo "build-deps: reusing $prefix" >&2
  echo "$prefix"; exit 0
fi

started=$(date +%s)
work="$prefix.work"
rm -rf "$prefix" "$work"; mkdir -p "$prefix" "$work/logs"
echo "build-deps: building into $prefix ($jobs jobs)" >&2

# The unpacked sources are shared with other builds: each is built from its own copy.
copy() { rm -rf "$work/$1"; cp -a "$cache/src/$1" "$work/$1"; }

run_logged() {
  local name="$1"; shift
  if ! "$@" >>"$work/logs/$name.log" 2>&1; then
    echo "build-deps: $name failed; the end of its log:" >&2
    tail -n 40 "$work/logs/$name.log" >&2
    exit 1
  fi
}

cmake_package() {
  local name="$1"; shift
  copy "$name"
  echo "build-deps: $name" >&2
  run_logged "$name" cmake -S "$work/$name" -B "$work/$name/_build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DTIRPA_WINDOWS_DEPS="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@"
  run_logged "$name" cmake --build "$work/$name/_build" -j "$jobs"
  run_logged "$name" cmake --install "$work/$name/_build"
}

# zlib's own configure knows mingw when CHOST names it; --static makes only libz.a.
copy zlib
echo "build-deps: zlib" >&2
(
  cd "$work/zlib"
  run_logged zlib env CHOST=x86_64-w64-mingw32 CC=x86_64-w64-mingw32-gcc-posix CFLAGS=-O2 \
    ./configure --static --prefix="$prefix"
  run_logged zlib make -j "$jobs" libz.a
  run_logged zlib make install
)

cmake_package libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF
cmake_package libogg -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
cmake_package libvorbis -DBUILD_TESTING=OFF
# FreeType must use our zlib: its bundled copy clashes with libz.a at link time.
cmake_package freetype -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_package libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_package libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_BACKEND_WIC=OFF \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF \
  -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
  -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
  -DSDL2IMAGE_XV=OFF
cmake_package libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=VORBISFILE
cmake_package libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
cmake_package googletest -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON

echo "$versions" >"$prefix/versions.txt"
touch "$prefix/.complete"
rm -rf "$work"
echo "build-deps: done in $(( $(date +%s) - started )) s" >&2
echo "$prefix"
