// What the build is for: a web page (with or without threads, that is shared memory served
// cross-origin isolated), Windows, or the portable Linux folder. What a system cannot do, or must do its own way, is decided
// from these.
#pragma once

namespace sdl_layer {

#if defined(__EMSCRIPTEN__)
inline constexpr bool kInBrowser = true;
#else
inline constexpr bool kInBrowser = false;
#endif

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

#if defined(_WIN32)
inline constexpr bool kOnWindows = true;
#else
inline constexpr bool kOnWindows = false;
#endif

// The portable Linux build: a folder unpacked anywhere and started from any working folder.
#if defined(TB_PORTABLE_LINUX)
inline constexpr bool kPortableLinux = true;
#else
inline constexpr bool kPortableLinux = false;
#endif

// Where the game's files lie beside the program rather than in the working folder.
inline constexpr bool kFilesBesideProgram = kOnWindows || kPortableLinux;

}  // namespace sdl_layer
