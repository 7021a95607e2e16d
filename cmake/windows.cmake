# The Windows build (the windows preset, which tools/build-windows.sh uses), cross-built on Linux
# with cmake/mingw-w64-x86_64.cmake and the static libraries tools/deps/build-deps.sh windows makes
# (TB_DEPS).

# Every program is one static .exe that needs only Windows' own DLLs.
add_link_options(-static)
# Marked in every program's header: loaded anywhere in the address space (ASLR, with 64-bit
# addresses: high-entropy ASLR) and data never executed (DEP). No link time stamp in the header, so
# the same sources link the same bytes.
add_link_options(-Wl,--dynamicbase -Wl,--high-entropy-va -Wl,--nxcompat -Wl,--no-insert-timestamp)

# Every .exe in the top of the build folder, where the game finds graphic/ and sound/ beside it.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# Packing (cpack) takes the programs as they are built, without building every test first:
# tools/build-windows.sh builds everything, tools/release.sh only the game.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# The test programs are built here and run under Wine by tools/test-windows.sh, never at build time.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)

# The art and sound come from a Linux build's generator (tools/assetgen).
include(${CMAKE_CURRENT_LIST_DIR}/host_assets.cmake)

