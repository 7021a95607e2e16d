// What the build is for: Windows, the portable Linux folder, or Linux as it is installed (which
// stands for the other Unix systems as well). What a system must do its own way is decided from
// these.
#pragma once

namespace sdl_layer {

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
