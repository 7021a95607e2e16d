#!/usr/bin/env bash
# Builds the game's libraries for the web as static Emscripten libraries: zlib, libpng, FreeType
# (no HarfBuzz), SDL2, SDL2_image (PNG only), SDL2_mixer (Ogg Vorbis through
# its bundled stb_vorbis, which makes a smaller program than libvorbisfile) and SDL2_ttf.
# Sources are Debian's source packages of this machine's release (tools/deps/debian-sources.sh).
#
#   build-deps.sh            builds what is missing and prints the prefix on its last line
#
# The prefix is $TB_DEPS_CACHE/web-<key>, the key made from the source versions and this script,
# so a new version or a changed recipe builds afresh and an unchanged one is reused as it is.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
cache="${TB_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tirpa-brumli-deps}"
jobs="${TB_JOBS:-2}"
. "$here/emscripten-env.sh"

packages=(zlib libpng1.6 freetype libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf)
sources="$cache/web-sources"
versions="$(bash "$root/tools/deps/debian-sources.sh" unpack "$sources" "${packages[@]}")"
key="$( { echo "$versions"; emcc -dumpversion; cat "$0" "$here/emscripten-env.sh"; } | sha256sum | cut -c1-16)"
prefix="$cache/web-$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

echo "building the web libraries into $prefix" >&2
rm -rf "$prefix" "$prefix.build"
mkdir -p "$prefix" "$prefix.build"
work="$prefix.build"
# Small code: the whole site has to stay under 2 MB.
export CFLAGS="-Os" CXXFLAGS="-Os"

cmake_lib() {  # name source-folder cmake-options...
  local name="$1" src="$2"; shift 2
  echo "-- $name" >&2
  emcmake cmake -S "$src" -B "$work/$name" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.log" 2>&1 || { tail -n 40 "$work/$name.log" >&2; exit 1; }
  cmake --build "$work/$name" -j"$jobs" >>"$work/$name.log" 2>&1 || { tail -n 40 "$work/$name.log" >&2; exit 1; }
  cmake --install "$work/$name" >>"$work/$name.log" 2>&1 || { tail -n 40 "$work/$name.log" >&2; exit 1; }
}

# zlib builds with its own configure, in a copy of its source.
echo "-- zlib" >&2
cp -a "$sources/zlib" "$work/zlib"
(cd "$work/zlib" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j"$jobs" libz.a \
  && emmake make install) >"$work/zlib.log" 2>&1 || { tail -n 40 "$work/zlib.log" >&2; exit 1; }

cmake_lib libpng "$sources/libpng1.6" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$prefix"
# FreeType's own copy of zlib would clash with zlib at the link: it uses the one above.
cmake_lib freetype "$sources/freetype" -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix" -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_lib sdl2 "$sources/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_lib sdl2-image "$sources/libsdl2-image" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=OFF \
  -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
  -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
cmake_lib sdl2-mixer "$sources/libsdl2-mixer" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVE=ON
cmake_lib sdl2-ttf "$sources/libsdl2-ttf" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF

echo "$versions" >"$prefix/versions.txt"
rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"
