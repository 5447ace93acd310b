# Writes OUT, the C++ header of the named identifiers of SRC/identifiers.txt,
# and stops with an error when a menu or toolbar of SRC uses an identifier
# that has no name there (2, the label pop-up's Cancel, is the one exception).
# Run as: cmake -DSRC=<resources folder> -DOUT=<Identifiers.h> -P identifiers.cmake
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${SRC}/identifiers.txt lines)
set(constants "")
set(table "")
set(names "")
set(values "")
set(n 0)
foreach(line IN LISTS lines)
  math(EXPR n "${n} + 1")
  string(REGEX REPLACE "#.*$" "" line "${line}")
  string(STRIP "${line}" line)
  if(line STREQUAL "" OR line MATCHES "^\\[[A-Za-z]+\\]$")
    continue()
  endif()
  if(NOT line MATCHES "^([A-Z][A-Z0-9_]*) *= *([0-9]+)$")
    message(FATAL_ERROR "identifiers.txt:${n}: expected NAME = number")
  endif()
  set(name ${CMAKE_MATCH_1})
  set(value ${CMAKE_MATCH_2})
  if(name IN_LIST names)
    message(FATAL_ERROR "identifiers.txt:${n}: ${name} is named twice")
  endif()
  list(APPEND names ${name})
  list(APPEND values ${value})
  string(APPEND constants "inline constexpr int ${name} = ${value};\n")
  string(APPEND table "    {\"${name}\", ${name}},\n")
endforeach()

# Every identifier of the menus and toolbars has a name.
file(GLOB menus ${SRC}/menus/*.mnu ${SRC}/toolbars/*.tbr)
foreach(f IN LISTS menus ITEMS ${SRC}/strings.txt)
  file(STRINGS ${f} flines)
  foreach(fl IN LISTS flines)
    string(REGEX REPLACE "#.*$" "" fl "${fl}")
    set(ids "")
    if(fl MATCHES "^ *item +([0-9]+)")
      list(APPEND ids ${CMAKE_MATCH_1})
    endif()
    if(fl MATCHES "id *= *([0-9]+)")
      list(APPEND ids ${CMAKE_MATCH_1})
    endif()
    if(fl MATCHES "^([0-9]+)[ =]")
      list(APPEND ids ${CMAKE_MATCH_1})
    endif()
    foreach(id IN LISTS ids)
      if(NOT id STREQUAL "2" AND NOT id IN_LIST values)
        message(FATAL_ERROR "${f}: identifier ${id} has no name in identifiers.txt")
      endif()
    endforeach()
  endforeach()
endforeach()

file(WRITE ${OUT}.tmp "// Generated from resources/identifiers.txt at build time: the names of the
// menu, toolbar and command identifiers.
#pragma once

#include <string_view>

namespace korveld {

${constants}
struct IdentifierName {
  std::string_view name;
  int id;
};

// Every name with its identifier, in the order of identifiers.txt.
inline constexpr IdentifierName IDENTIFIER_NAMES[] = {
${table}};

// The identifier of NAME; 0 when nothing has that name.
constexpr int IdentifierOfName(std::string_view name) {
  for (const IdentifierName& n : IDENTIFIER_NAMES)
    if (n.name == name) return n.id;
  return 0;
}

// The first name of identifier ID; empty when it has none.
constexpr std::string_view NameOfIdentifier(int id) {
  for (const IdentifierName& n : IDENTIFIER_NAMES)
    if (n.id == id) return n.name;
  return {};
}

}  // namespace korveld
")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
