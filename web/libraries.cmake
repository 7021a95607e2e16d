# The web libraries (tools/web/build-deps.sh) as pkg-config modules, so the SDL layer finds them
# the way it does on Linux. SDL2_image, SDL2_mixer and SDL2_ttf install no .pc file of their own;
# theirs are written here, naming the static libraries each one needs.
set(TB_WEB_DEPS "" CACHE PATH "Prefix of the web libraries (tools/web/build-deps.sh)")
if(NOT TB_WEB_DEPS)
  message(FATAL_ERROR "TB_WEB_DEPS is not set: build with tools/build-web.sh")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${TB_WEB_DEPS})

set(tb_web_pkgconfig ${CMAKE_BINARY_DIR}/web-pkgconfig)
foreach(module IN ITEMS "SDL2_image|sdl2 libpng16 zlib" "SDL2_mixer|sdl2" "SDL2_ttf|sdl2 freetype2 zlib")
  string(REPLACE "|" ";" module "${module}")
  list(GET module 0 name)
  list(GET module 1 requires)
  file(WRITE ${tb_web_pkgconfig}/${name}.pc
       "Name: ${name}\nDescription: ${name} for the web\nVersion: 2\nRequires: ${requires}\n"
       "Libs: -L${TB_WEB_DEPS}/lib -l${name}\nCflags: -I${TB_WEB_DEPS}/include/SDL2\n")
endforeach()
# Only these modules, never the build machine's; each prefix taken from where its file lies.
set(ENV{PKG_CONFIG_LIBDIR} "${TB_WEB_DEPS}/lib/pkgconfig:${tb_web_pkgconfig}")
set(ENV{PKG_CONFIG_PATH} "")
set(PKG_CONFIG_ARGN --define-prefix)
