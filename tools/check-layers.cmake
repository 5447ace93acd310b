# Checks every #include of the layer folders against the layer table of
# ARCHITECTURE.md: a file includes its own layer, the layers its row allows,
# and resources/ (the generated identifier names); Qt headers only where the
# row allows Qt. Lists every offending line and fails when there is one.
# Run as: cmake -DSRC=<source folder> -P check-layers.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)
korveld_read_layers(${SRC}/ARCHITECTURE.md)

set(bad "")
foreach(layer IN LISTS KORVELD_LAYERS)
  string(REPLACE "/" "_" key ${layer})
  file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/${layer}/*.h ${SRC}/${layer}/*.cpp)
  foreach(f IN LISTS files)
    korveld_layer_of(${f} owner)
    if(NOT owner STREQUAL layer)
      continue()  # a file of a layer inside this one
    endif()
    file(STRINGS ${SRC}/${f} lines REGEX "^[ ]*#[ ]*include")
    foreach(line IN LISTS lines)
      if(line MATCHES "#[ ]*include[ ]*\"([^\"]+)\"")
        set(inc ${CMAKE_MATCH_1})
        korveld_layer_of(${inc} target)
        string(REGEX MATCH "^[^/]+" top "${inc}")
        if(top STREQUAL "resources" OR target STREQUAL layer OR target IN_LIST KORVELD_USES_${key})
          continue()
        endif()
        if(target STREQUAL "" AND NOT inc MATCHES "/")
          continue()  # a header beside the file
        endif()
        list(APPEND bad "${f}: ${line}")
      elseif(line MATCHES "#[ ]*include[ ]*<(Q[A-Za-z]*)" AND NOT KORVELD_QT_${key})
        list(APPEND bad "${f}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(bad)
  list(JOIN bad "\n  " text)
  message(FATAL_ERROR "Includes that ARCHITECTURE.md does not allow:\n  ${text}")
endif()
