# cmake -DJS=tirpa-brumli.js -DDATA=tirpa-brumli.data -P stable_package_id.cmake
#
# Emscripten's file packager writes a random package_uuid into the loader (a name for its IndexedDB
# cache, which the page does not use), so every link would give another tirpa-brumli.js, sw.js and
# site. Made from the data's SHA-256 instead, it names the same data the same way in every build.
file(SHA256 ${DATA} hash)
string(REGEX REPLACE "^(........)(....)(....)(....)(............).*$" "\\1-\\2-\\3-\\4-\\5" id "${hash}")
file(READ ${JS} js)
string(REGEX REPLACE "\"package_uuid\":\"[0-9a-f-]+\"" "\"package_uuid\":\"${id}\"" stable "${js}")
if(stable STREQUAL js AND NOT js MATCHES "\"package_uuid\":\"${id}\"")
  message(FATAL_ERROR "${JS} holds no package_uuid to replace")
endif()
if(NOT stable STREQUAL js)
  file(WRITE ${JS} "${stable}")
endif()
