# A cross build for the desktop (the windows preset and the portable Linux build) links our own
# static libraries, in the prefix TB_DEPS names; the web page links none (platform/web). Left empty, the dependency recipe makes it (once; later configures reuse the cached one)
# before the toolchain looks for them. Read before project(): the toolchain file needs the prefix.
set(TB_CROSS "" CACHE STRING "The cross target to build for: windows, web, linux (portable), or empty for this machine")
set(TB_DEPS "" CACHE PATH "Prefix of the cross target's libraries (tools/deps/build-deps.sh TARGET)")
if(TB_CROSS AND NOT TB_CROSS STREQUAL "web" AND NOT TB_DEPS)
  execute_process(
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/../tools/deps/build-deps.sh ${TB_CROSS}
    OUTPUT_VARIABLE tb_deps_output OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE tb_deps_result)
  if(NOT tb_deps_result EQUAL 0)
    message(FATAL_ERROR "The ${TB_CROSS} libraries could not be built (tools/deps/build-deps.sh ${TB_CROSS})")
  endif()
  string(REGEX REPLACE ".*\n" "" tb_deps_prefix "${tb_deps_output}")
  # Not cached: the next configure asks the recipe again, which reuses or rebuilds by its key.
  set(TB_DEPS ${tb_deps_prefix})
endif()

# Our static SDL libraries, for the windows and linux-portable builds, and what their static links
# need besides.
macro(tb_find_static_sdl)
  set(CMAKE_FIND_PACKAGE_TARGETS_GLOBAL ON)  # the program and the tests link them too
  find_package(SDL2 REQUIRED CONFIG)
  find_package(SDL2_image REQUIRED CONFIG)
  find_package(SDL2_mixer REQUIRED CONFIG)
  find_package(SDL2_ttf REQUIRED CONFIG)
  # SDL2_mixer's static library leaves vorbisfile, vorbis and ogg to the program; the layer
  # decodes the effects with vorbisfile itself.
  find_package(Vorbis REQUIRED CONFIG)
  set(TB_SDL_LIBRARIES SDL2_ttf::SDL2_ttf-static SDL2_mixer::SDL2_mixer-static
      SDL2_image::SDL2_image-static SDL2::SDL2-static Vorbis::vorbisfile)
endmacro()
