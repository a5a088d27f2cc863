# The engine includes only itself: every quoted include in the sources under
# DIR names a file of the engine (ENGINE, by default DIR) as "engine/...";
# nothing of the game, nor any other folder of the repository. Stops with
# the includes that break it. Run at configure time (include) and at every
# build and in the tests (cmake -DDIR=... -P engine/layers.cmake).
if(NOT DEFINED ENGINE)
  set(ENGINE ${DIR})
endif()
file(GLOB_RECURSE layer_files ${DIR}/*.cpp ${DIR}/*.h)
set(layer_broken "")
foreach(file ${layer_files})
  file(STRINGS ${file} layer_lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${layer_lines})
    string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" included "${line}")
    string(REGEX REPLACE "^engine/" "" inEngine "${included}")
    if(inEngine STREQUAL included OR included MATCHES "\\.\\." OR NOT EXISTS ${ENGINE}/${inEngine})
      file(RELATIVE_PATH shown ${DIR}/.. ${file})
      string(APPEND layer_broken "\n  ${shown} includes \"${included}\"")
    endif()
  endforeach()
endforeach()
if(layer_broken)
  message(FATAL_ERROR "The engine includes only its own headers (\"engine/...\"), never the game's:${layer_broken}")
endif()
