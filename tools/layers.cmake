# The layer table of ARCHITECTURE.md, read by the build and by
# tools/check-layers.cmake.
#
# korveld_read_layers(<ARCHITECTURE.md>) sets, in the caller's scope:
#   KORVELD_LAYERS               every layer folder ("kit", "kit/qt", ...)
#   KORVELD_USES_<key>           the folders layer <key> may include
#   KORVELD_QT_<key>             TRUE when layer <key> may include Qt
#   KORVELD_SEES_<key>           the folders its compiler sees: its own and
#                                every layer it may include, transitively
# where <key> is the folder with "/" replaced by "_". Stops with an error on
# a row that names an unknown folder.
function(korveld_read_layers file)
  file(STRINGS ${file} rows REGEX "^\\| `[A-Za-z/]+/` \\|")
  set(layers "")
  foreach(row IN LISTS rows)
    string(REGEX MATCH "^\\| `([A-Za-z/]+)/`" _ "${row}")
    set(folder ${CMAKE_MATCH_1})
    string(REPLACE "/" "_" key ${folder})
    list(APPEND layers ${folder})
    # The last cell: the folders it may include, and Qt.
    string(REGEX MATCH "\\|([^|]*)\\|[ ]*$" _ "${row}")
    set(cell "${CMAKE_MATCH_1}")
    string(REGEX MATCHALL "`[A-Za-z/]+/`" uses "${cell}")
    list(TRANSFORM uses REPLACE "^`(.*)/`$" "\\1")
    set(uses_${key} ${uses})
    set(qt_${key} FALSE)
    if(cell MATCHES "(^|[ ,])Qt([ ,]|$)")
      set(qt_${key} TRUE)
    endif()
  endforeach()
  if(NOT layers)
    message(FATAL_ERROR "${file}: no layer table")
  endif()
  foreach(folder IN LISTS layers)
    string(REPLACE "/" "_" key ${folder})
    foreach(u IN LISTS uses_${key})
      if(NOT u IN_LIST layers)
        message(FATAL_ERROR "${file}: layer ${folder}/ may include ${u}/, which is no layer")
      endif()
    endforeach()
  endforeach()
  # Transitive closure.
  foreach(folder IN LISTS layers)
    string(REPLACE "/" "_" key ${folder})
    set(seen ${folder})
    set(todo ${uses_${key}})
    while(todo)
      list(POP_FRONT todo f)
      if(NOT f IN_LIST seen)
        list(APPEND seen ${f})
        string(REPLACE "/" "_" fk ${f})
        list(APPEND todo ${uses_${fk}})
      endif()
    endwhile()
    set(KORVELD_USES_${key} ${uses_${key}} PARENT_SCOPE)
    set(KORVELD_QT_${key} ${qt_${key}} PARENT_SCOPE)
    set(KORVELD_SEES_${key} ${seen} PARENT_SCOPE)
  endforeach()
  set(KORVELD_LAYERS ${layers} PARENT_SCOPE)
endfunction()

# The layer folder that holds source path PATH (relative to the source
# folder, e.g. "dialogs/prompts/Prompts.h"): the longest layer that is a
# prefix of it; empty when none.
function(korveld_layer_of path out)
  set(best "")
  foreach(l IN LISTS KORVELD_LAYERS)
    string(LENGTH "${l}/" n)
    string(LENGTH "${best}" nb)
    string(SUBSTRING "${path}" 0 ${n} head)
    if(head STREQUAL "${l}/" AND n GREATER nb)
      set(best ${l})
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()
