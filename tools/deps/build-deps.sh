#!/usr/bin/env bash
# Builds the libraries a cross build of the game links, as static libraries, from Debian's own
# source packages of this machine's release (debian-sources.sh): one recipe for every cross target.
#
#   build-deps.sh windows|linux   builds what is missing and prints the prefix as its last line
#
#   windows  the mingw-w64 toolchain (cmake/mingw-w64-x86_64.cmake); SDL2_mixer reads Ogg Vorbis
#            through libvorbisfile; GoogleTest, for the tests built as Windows programs
#   linux    this machine's gcc, for the portable Linux build (the linux-portable preset): position-
#            independent, hardened, libvorbisfile as on Windows. SDL opens the system's X11,
#            Wayland (with libdecor), ALSA, PulseAudio and PipeWire libraries at run time (dlopen),
#            so the game needs none of them to start; their headers come from tools/setup-debian.sh
#            --portable. Debian links those into its own SDL; a program that travels cannot.
#
# All get zlib, libpng, FreeType (no HarfBuzz), SDL2, SDL2_image (PNG only), SDL2_mixer (Ogg
# Vorbis only) and SDL2_ttf. The cache, $TB_DEPS_CACHE (by default ~/.cache/tirpa-brumli-deps):
#
#   src/PKG               the unpacked sources, shared by every target; each build copies its own
#   TARGET-KEY/           a finished prefix; KEY hashes the source versions, the compiler's version,
#                         this script and the toolchain file, so any change builds a new prefix
#   TARGET-KEY.lock       held while a build makes or checks that prefix
#   TARGET-KEY.work/logs  the build in progress: a log per package, whose end is printed on failure
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
cache="${TB_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tirpa-brumli-deps}"
jobs="${TB_JOBS:-$(nproc)}"
target="${1:-}"

packages=(zlib libpng1.6 freetype libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf)
case "$target" in
  windows)
    packages+=(libogg libvorbis googletest)
    toolchain="$root/cmake/mingw-w64-x86_64.cmake"
    configure=(cmake -DCMAKE_TOOLCHAIN_FILE="$toolchain")
    compiler="$(x86_64-w64-mingw32-g++-posix -dumpversion)"
    build_type=Release
    ;;
  linux)
    packages+=(libogg libvorbis)
    toolchain=/dev/null
    configure=(cmake -DCMAKE_POSITION_INDEPENDENT_CODE=ON)
    compiler="$(gcc -dumpfullversion) $(getconf GNU_LIBC_VERSION)"
    build_type=Release
    ;;
  *) echo "usage: build-deps.sh windows|linux" >&2; exit 2 ;;
esac

versions="$(bash "$here/debian-sources.sh" unpack "$cache/src" "${packages[@]}")"
key="$( { echo "$target"; echo "$versions"; echo "$compiler"; cat "${BASH_SOURCE[0]}" "$toolchain"; } \
        | sha256sum | cut -c1-16)"
prefix="$cache/$target-$key"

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
echo "build-deps: building the $target libraries into $prefix ($jobs jobs)" >&2
if [ "$target" = linux ]; then
  # Hardened as Debian builds its libraries, and without the cache's folders in what is compiled:
  # the game's bytes must not depend on where the cache lies.
  flags="-fstack-protector-strong -D_FORTIFY_SOURCE=2 -ffile-prefix-map=$work/=/build/ -ffile-prefix-map=$prefix/=/prefix/"
  export CFLAGS="$flags" CXXFLAGS="$flags"
fi

run_logged() {
  local name="$1"; shift
  if ! "$@" >>"$work/logs/$name.log" 2>&1; then
    echo "build-deps: $name failed; the end of its log ($work/logs/$name.log):" >&2
    tail -n 40 "$work/logs/$name.log" >&2
    exit 1
  fi
}

# The unpacked sources are shared: each package is built from a copy of its own.
copy() { rm -rf "$work/$1"; cp -a "$cache/src/$1" "$work/$1"; }

cmake_package() {  # package cmake-options...
  local name="$1"; shift
  copy "$name"
  echo "build-deps: $name" >&2
  run_logged "$name" "${configure[@]}" -S "$work/$name" -B "$work/$name/_build" -G Ninja \
    -DCMAKE_BUILD_TYPE="$build_type" -DCMAKE_INSTALL_PREFIX="$prefix" -DTB_DEPS="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DZLIB_ROOT="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@"
  run_logged "$name" cmake --build "$work/$name/_build" -j "$jobs"
  run_logged "$name" cmake --install "$work/$name/_build"
}

# zlib's own configure: only the static libz.a.
copy zlib
echo "build-deps: zlib" >&2
(
  cd "$work/zlib"
  case "$target" in
    linux) run_logged zlib env CFLAGS="-O2 -fPIC $CFLAGS" ./configure --static --prefix="$prefix"
           run_logged zlib make -j "$jobs" libz.a
           run_logged zlib make install ;;
    windows) run_logged zlib env CHOST=x86_64-w64-mingw32 CC=x86_64-w64-mingw32-gcc-posix CFLAGS=-O2 \
               ./configure --static --prefix="$prefix"
             run_logged zlib make -j "$jobs" libz.a
             run_logged zlib make install ;;
  esac
)

# Options per target where the two differ.
image=(-DSDL2IMAGE_PNG_SAVE=ON)       # the Windows tests write their own pictures
mixer=(-DSDL2MIXER_VORBIS=VORBISFILE)
sdl=()
if [ "$target" = linux ]; then
  image=(-DSDL2IMAGE_PNG_SAVE=OFF)
  # Every system library SDL uses is opened at run time; a missing one only leaves its driver out.
  # Left out: JACK, sndio, ESD, aRts, NAS (not on a desktop of today), KMS/DRM (no desktop),
  # libsamplerate (SDL resamples itself), and the rpath.
  sdl=(-DSDL_X11=ON -DSDL_X11_SHARED=ON -DSDL_WAYLAND=ON -DSDL_WAYLAND_SHARED=ON
       -DSDL_WAYLAND_LIBDECOR=ON -DSDL_WAYLAND_LIBDECOR_SHARED=ON -DSDL_ALSA=ON -DSDL_ALSA_SHARED=ON
       -DSDL_PULSEAUDIO=ON -DSDL_PULSEAUDIO_SHARED=ON -DSDL_PIPEWIRE=ON -DSDL_PIPEWIRE_SHARED=ON
       -DSDL_JACK=OFF -DSDL_SNDIO=OFF -DSDL_ESD=OFF -DSDL_ARTS=OFF -DSDL_NAS=OFF -DSDL_KMSDRM=OFF
       -DSDL_LIBSAMPLERATE=OFF -DSDL_RPATH=OFF -DSDL_STATIC_PIC=ON)
fi

cmake_package libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF
cmake_package libogg -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
cmake_package libvorbis -DBUILD_TESTING=OFF
# FreeType must use our zlib: its bundled copy clashes with libz.a at link time.
cmake_package freetype -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_package libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF "${sdl[@]}"
if [ "$target" = linux ]; then
  # A driver whose headers were missing would be silently left out: the game would then start on
  # no desktop of that kind.
  for driver in SDL_VIDEO_DRIVER_X11_DYNAMIC SDL_VIDEO_DRIVER_WAYLAND_DYNAMIC \
                SDL_VIDEO_DRIVER_WAYLAND_DYNAMIC_LIBDECOR SDL_AUDIO_DRIVER_ALSA_DYNAMIC \
                SDL_AUDIO_DRIVER_PULSEAUDIO_DYNAMIC SDL_AUDIO_DRIVER_PIPEWIRE_DYNAMIC; do
    grep -q "^#define $driver " "$prefix/include/SDL2/SDL_config.h" \
      || { echo "build-deps: SDL was configured without $driver (tools/setup-debian.sh --portable)" >&2; exit 1; }
  done
fi
cmake_package libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_BACKEND_WIC=OFF \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF \
  -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
  -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
  -DSDL2IMAGE_XV=OFF "${image[@]}"
cmake_package libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVE=ON "${mixer[@]}"
cmake_package libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
if [ "$target" = windows ]; then
  cmake_package googletest -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON
fi

echo "$versions" >"$prefix/versions.txt"
touch "$prefix/.complete"
rm -rf "$work"
echo "build-deps: the $target libraries done in $(( $(date +%s) - started )) s" >&2
echo "$prefix"
