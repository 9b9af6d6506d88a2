# The include rule, run as a test: cmake -DQV_MODULE_MAP=<modules.cmake>
# -DQV_SRC_ROOT=<src> [-DQV_EXPECT=<file:line;...>] -P check_includes.cmake
#
# Every `#include "<dir>/..."` in a library's sources and headers must name
# a header of the library itself or of a library it depends on (its DEPS,
# directly or through them), and a library not marked GUI includes no wx
# header.  Includes without a folder, or whose first folder is not below
# src/, are left alone (system and outside headers).  In a library marked
# SHARED_TOP the files directly in its folder include no header of its
# sub-folders: those depend on the top, never the reverse.
#
# The DEPS edges themselves must follow the floors (cmake/floors.cmake): none
# runs to a higher floor or from a wx-free library to a GUI one, none closes
# a cycle, and one between two subsystems is listed with its reason (a listed
# edge that is gone is refused too).  Such a refusal is named
# "DEPS:<from>><to>".  With QV_EXPECT the check tests itself: it passes when
# exactly those places are refused.

cmake_minimum_required(VERSION 3.25)
include(${QV_MODULE_MAP})
get_filename_component(QV_SRC_ROOT "${QV_SRC_ROOT}" ABSOLUTE)

# Owners are found by the longest folder that starts the included path.
set(folders)
foreach(m IN LISTS QV_MODULES)
  list(APPEND folders "${QV_FOLDER_${m}}")
  set(owner_${QV_FOLDER_${m}} ${m})
endforeach()
list(SORT folders)
list(REVERSE folders)

set(refused)
set(count 0)
foreach(m IN LISTS QV_MODULES)
  set(root ${QV_SRC_ROOT}/${QV_FOLDER_${m}})
  file(GLOB_RECURSE files RELATIVE ${QV_SRC_ROOT}
       ${root}/*.h ${root}/*.hpp ${root}/*.cpp ${root}/*.c)
  foreach(ex IN LISTS QV_EXCLUDE_${m})
    list(FILTER files EXCLUDE REGEX "^${QV_FOLDER_${m}}/${ex}/")
  endforeach()
  foreach(f IN LISTS files)
    file(STRINGS ${QV_SRC_ROOT}/${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line IN LISTS lines)
      math(EXPR count "${count} + 1")
      set(why)
      if(line MATCHES "#[ \t]*include[ \t]*\"(([^/\"]+)/[^\"]+)\"")
        set(path ${CMAKE_MATCH_1})
        if(NOT IS_DIRECTORY ${QV_SRC_ROOT}/${CMAKE_MATCH_2})
          continue()
        endif()
        set(owner)
        foreach(folder IN LISTS folders)
          string(LENGTH "${folder}/" n)
          string(SUBSTRING "${path}" 0 ${n} head)
          if(head STREQUAL "${folder}/")
            set(owner ${owner_${folder}})
            break()
          endif()
        endforeach()
        # A shared top's file (directly in the folder) including a header of
        # one of the folder's sub-folders.
        set(sub)
        if(QV_SHARED_TOP_${m} AND f MATCHES "^${QV_FOLDER_${m}}/[^/]+$")
          if(path MATCHES "^${QV_FOLDER_${m}}/([^/]+)/")
            set(sub ${CMAKE_MATCH_1})
          endif()
        endif()
        if(NOT owner)
          set(why "\"${path}\" belongs to no library of this build")
        elseif(sub)
          set(why "\"${path}\" is a header of the folder ${sub}, and the top of ${m} is what its folders share (SHARED_TOP): the folders depend on the top, never the reverse")
        elseif(NOT "${QV_FOLDER_${owner}}" IN_LIST QV_ALLOWED_${m})
          set(why "\"${path}\" is ${owner}'s, and ${m} does not depend on ${owner} (DEPS in src/${QV_FOLDER_${m}}/CMakeLists.txt)")
        endif()
      elseif(line MATCHES "#[ \t]*include[ \t]*<wx/" AND NOT QV_GUI_${m})
        set(why "${m} is wx-free, but this includes a wx header")
      endif()
      if(why)
        # The line number: newlines before the include's first occurrence.
        file(READ ${QV_SRC_ROOT}/${f} text)
        string(FIND "${text}" "${line}" at)
        string(SUBSTRING "${text}" 0 ${at} before)
        string(REGEX REPLACE "[^\n]" "" newlines "${before}")
        string(LENGTH "${newlines}" no)
        math(EXPR no "${no} + 1")
        list(APPEND refused "${f}:${no}")
        message("src/${f}:${no}: ${why}")
      endif()
    endforeach()
  endforeach()
endforeach()

# The floors.  A library's subsystem is its first folder (calc/ui is calc's).
foreach(m IN LISTS QV_MODULES)
  list(FIND QV_FLOORS "${QV_FLOOR_${m}}" rank_${m})
  string(REGEX REPLACE "/.*" "" unit_${m} "${QV_FOLDER_${m}}")
endforeach()
foreach(m IN LISTS QV_MODULES)
  set(file "src/${QV_FOLDER_${m}}/CMakeLists.txt")
  if(rank_${m} LESS 0)
    message("${file}: ${m} has no FLOOR (one of ${QV_FLOORS})")
    list(APPEND refused "FLOOR:${m}")
  endif()
  foreach(d IN LISTS QV_DEPS_${m})
    set(why)
    if(rank_${d} GREATER rank_${m})
      list(APPEND why "runs upward, from ${QV_FLOOR_${m}} to ${QV_FLOOR_${d}}")
    elseif(QV_FLOOR_${m} STREQUAL "subsystems" AND QV_FLOOR_${d} STREQUAL "subsystems"
           AND NOT unit_${m} STREQUAL unit_${d} AND NOT "${m}>${d}" IN_LIST QV_SIDEWAYS)
      list(APPEND why "runs sideways between the subsystems ${unit_${m}} and ${unit_${d}} and is not listed with a reason in cmake/floors.cmake")
    endif()
    if(QV_GUI_${d} AND NOT QV_GUI_${m})
      list(APPEND why "makes the wx-free ${m} depend on the GUI library ${d}")
    endif()
    if("${QV_FOLDER_${m}}" IN_LIST QV_ALLOWED_${d})
      list(APPEND why "closes a cycle: ${d} depends on ${m}")
    endif()
    if(why)
      string(JOIN "; " why ${why})
      message("${file}: the DEPS edge ${m} -> ${d} ${why}")
      list(APPEND refused "DEPS:${m}>${d}")
    endif()
  endforeach()
endforeach()
foreach(edge IN LISTS QV_SIDEWAYS)
  string(REPLACE ">" ";" ends "${edge}")
  list(GET ends 0 from)
  list(GET ends 1 to)
  if(from IN_LIST QV_MODULES AND NOT to IN_LIST QV_DEPS_${from})
    message("cmake/floors.cmake: the sideways edge ${from} -> ${to} is listed, but ${from} no longer depends on ${to}")
    list(APPEND refused "DEPS:${edge}")
  endif()
endforeach()

if(DEFINED QV_EXPECT)
  list(SORT refused)
  set(expected ${QV_EXPECT})
  list(SORT expected)
  if(NOT refused STREQUAL expected)
    message(FATAL_ERROR "The include rule refused [${refused}] where [${expected}] was expected.")
  endif()
  message("The include rule refuses exactly the expected places.")
elseif(refused)
  list(LENGTH refused n)
  message(FATAL_ERROR "${n} include(s) or DEPS edge(s) break the include rule: a folder may include "
                      "only its own headers and those of the libraries in its DEPS, and DEPS run down "
                      "the floors (see docs/architecture.md).")
else()
  list(LENGTH QV_MODULES nm)
  message("${count} includes of ${nm} libraries follow the include rule.")
endif()
