# A cross build's art, sound and icons come from the asset generator of a native build on this
# machine, which also holds the native tirpa-trace the cross one is compared with. TB_ASSETS names
# that build; by default the release preset's tree, configured here when it is missing. Every build
# of the cross tree brings it up to date first (tb_host_assets), so the two never drift apart.
set(TB_ASSETS ${CMAKE_SOURCE_DIR}/build/release CACHE PATH
    "A native build folder whose generator makes graphic/, sound/ and icon/")
if(NOT EXISTS ${TB_ASSETS}/CMakeCache.txt)
  message(STATUS "Configuring the native build for the art and sound: ${TB_ASSETS}")
  # The native build looks for the machine's own libraries, not the cross build's pkg-config modules.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=PKG_CONFIG_LIBDIR --unset=PKG_CONFIG_PATH
                          ${CMAKE_COMMAND} --preset release -B ${TB_ASSETS}
                  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} RESULT_VARIABLE tb_host_result)
  if(NOT tb_host_result EQUAL 0)
    message(FATAL_ERROR "The native build in ${TB_ASSETS} could not be configured")
  endif()
endif()

set(TB_HOST_ICONS ${TB_ASSETS}/icon/tirpa-brumli.ico ${TB_ASSETS}/icon/64x64/tirpa-brumli.png
    ${TB_ASSETS}/icon/192x192/tirpa-brumli.png ${TB_ASSETS}/icon/512x512/tirpa-brumli.png
    ${TB_ASSETS}/icon/512x512/tirpa-brumli-maskable.png)
add_custom_target(tb_host_assets
  COMMAND ${CMAKE_COMMAND} --build ${TB_ASSETS} --target assets tirpa-trace
  BYPRODUCTS ${TB_ASSETS}/assets.stamp ${TB_HOST_ICONS}
  COMMENT "Bringing the native build's art, sound and tirpa-trace up to date"
  USES_TERMINAL VERBATIM)
