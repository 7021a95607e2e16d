# The web libraries (TB_DEPS: tools/deps/build-deps.sh web) as pkg-config modules, so the SDL layer
# finds them the way it does on Linux. SDL2_image, SDL2_mixer and SDL2_ttf install no .pc file of
# their own; theirs are written here, naming the static libraries each one needs.
if(NOT TB_DEPS)
  message(FATAL_ERROR "TB_DEPS is not set: configure with the web preset (cmake --preset web)")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${TB_DEPS})

set(tb_web_pkgconfig ${CMAKE_BINARY_DIR}/web-pkgconfig)
foreach(module IN ITEMS "SDL2_image|sdl2 libpng16 zlib" "SDL2_mixer|sdl2" "SDL2_ttf|sdl2 freetype2 zlib")
  string(REPLACE "|" ";" module "${module}")
  list(GET module 0 name)
  list(GET module 1 requires)
  file(WRITE ${tb_web_pkgconfig}/${name}.pc
       "Name: ${name}\nDescription: ${name} for the web\nVersion: 2\nRequires: ${requires}\n"
       "Libs: -L${TB_DEPS}/lib -l${name}\nCflags: -I${TB_DEPS}/include/SDL2\n")
endforeach()
# Only these modules, never the build machine's; each prefix taken from where its file lies.
set(ENV{PKG_CONFIG_LIBDIR} "${TB_DEPS}/lib/pkgconfig:${tb_web_pkgconfig}")
set(ENV{PKG_CONFIG_PATH} "")
set(PKG_CONFIG_ARGN --define-prefix)
