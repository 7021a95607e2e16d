# The portable Linux build (the linux-portable preset, tools/build-linux-portable.sh): one folder,
# unpacked anywhere, that runs on any 64-bit Linux desktop of the last years. It links the static
# libraries tools/deps/build-deps.sh linux makes (TB_DEPS), whose SDL opens the system's display and
# sound libraries at run time; the program itself needs only glibc (2.34 or newer) and libgcc_s.
# Like the Windows game it finds its pictures, sounds and font beside itself.
set(TB_PORTABLE ON)
add_compile_definitions(TB_PORTABLE_LINUX)

# Our libraries, never the machine's (libsdl2-dev and the others may be installed beside them).
list(APPEND CMAKE_FIND_ROOT_PATH ${TB_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# libstdc++ inside the program: a player's may be older than the compiler's. libgcc_s stays the
# system's: its static twin calls _dl_find_object, which glibc has only since 2.35.
add_link_options(-static-libstdc++)
# The glibc symbols newer than 2.34 the program would otherwise ask for, bound to older versions
# of the same functions (glibc_versions.c).
add_link_options(-Wl,--wrap=hypot -Wl,--wrap=arc4random)

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# The art and sound come from the native build's generator (tools/assetgen).
include(${CMAKE_CURRENT_LIST_DIR}/host_assets.cmake)

