cmake_minimum_required(VERSION 3.20)

# Fails when a file of a core layer includes a header of a layer that is not
# below it. Run as: cmake -DSRC=<src folder> -P check_layers.cmake
#
# A layer may include itself and the layers listed for it (the closure is
# written out, so each line reads on its own).
set(allowed_base "")
set(allowed_graphics base)
set(allowed_decode graphics base)
set(allowed_transitions graphics base)
set(allowed_settings transitions graphics base)
set(allowed_places base)
set(allowed_show decode transitions places graphics base)
set(allowed_music base)
set(allowed_startup settings transitions graphics base)
set(allowed_dialog settings transitions graphics base)
set(allowed_library settings transitions graphics base)
set(allowed_slideshow show music library settings decode transitions places graphics base)
set(layers base graphics decode transitions settings places show music startup dialog library slideshow)

set(violations "")
foreach(layer ${layers})
  file(GLOB_RECURSE files ${SRC}/${layer}/*.h ${SRC}/${layer}/*.cpp)
  foreach(file ${files})
    file(RELATIVE_PATH rel ${SRC} ${file})
    # The decoder library is a program of its own beside the music layer.
    if(rel MATCHES "^music/mpegdll/")
      continue()
    endif()
    file(STRINGS ${file} includes REGEX "^#include \"[^\"]+/[^\"]+\"")
    foreach(line ${includes})
      string(REGEX REPLACE "^#include \"([^/\"]+)/.*" "\\1" target ${line})
      if(target STREQUAL layer)
        continue()
      elseif(NOT target IN_LIST layers)
        list(APPEND violations "${rel}: ${line} (the core includes no ${target} header)")
      elseif(NOT target IN_LIST allowed_${layer})
        list(APPEND violations "${rel}: ${line} (${layer} may not include ${target})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "layering broken:\n  ${text}")
endif()
message(STATUS "layering holds")
