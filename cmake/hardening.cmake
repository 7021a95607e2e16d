# Flags for what we ship.
#
# The native Linux programs get the hardening every Debian package is built with: fortified libc
# calls, the strong stack protector, format-string checks, full RELRO with immediate binding, and
# position-independent executables. They come from dpkg-buildflags (with every hardening feature
# on, as DEB_BUILD_MAINT_OPTIONS=hardening=+all asks) where the machine has it, and from the same
# flags written out here where it has not. Its -g, -O and prefix-map flags are left out: the build
# type chooses the optimisation, and the prefix map follows below. The sanitizer and fuzzing builds
# keep their own instrumentation instead.
#
# Every build maps the clone's folder out of what it compiles (__FILE__, debug information), so
# two clones in different folders build the same bytes; a debugger is pointed at the sources with
# its own setting (gdb: directory). TB_REPRODUCIBLE=OFF keeps the absolute paths.
option(TB_HARDEN "Build the native programs with Debian's hardening flags" ON)
option(TB_REPRODUCIBLE "Leave the clone's folder out of the compiled programs" ON)

if(TB_REPRODUCIBLE)
  add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=)
endif()

if(NOT TB_HARDEN OR TB_SANITIZE OR TB_FUZZ OR WIN32 OR EMSCRIPTEN)
  return()
endif()

# Written out for machines without dpkg-buildflags: what Debian 12's prints with hardening=+all.
set(tb_hardening_CPPFLAGS -Wdate-time -D_FORTIFY_SOURCE=2)
set(tb_hardening_CXXFLAGS -fstack-protector-strong -Wformat -Werror=format-security)
set(tb_hardening_LDFLAGS -Wl,-z,relro -Wl,-z,now)
set(tb_hardening_source "written out")

find_program(TB_DPKG_BUILDFLAGS dpkg-buildflags)
mark_as_advanced(TB_DPKG_BUILDFLAGS)
if(TB_DPKG_BUILDFLAGS)
  set(tb_hardening_source dpkg-buildflags)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${TB_DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
    endif()
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-g|^-O|^-f(file|debug|macro)-prefix-map=")
    set(tb_hardening_${kind} ${flags})
  endforeach()
endif()

# Fortification needs the optimiser: a Debug build (-O0) leaves it out, as glibc would warn.
foreach(flag ${tb_hardening_CPPFLAGS})
  if(flag MATCHES "^-D_FORTIFY_SOURCE")
    add_compile_options($<$<NOT:$<CONFIG:Debug>>:${flag}>)
  else()
    add_compile_options(${flag})
  endif()
endforeach()
add_compile_options(${tb_hardening_CXXFLAGS})
add_link_options(${tb_hardening_LDFLAGS})

include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
list(JOIN tb_hardening_CPPFLAGS " " tb_shown)
foreach(kind CXXFLAGS LDFLAGS)
  list(JOIN tb_hardening_${kind} " " flags)
  string(APPEND tb_shown " ${flags}")
endforeach()
message(STATUS "Hardening (${tb_hardening_source}): ${tb_shown} -fPIE -pie")
