# Helpers shared by every library, program and test directory.
#
# Sources are collected by glob so that adding a file needs no edit here;
# CONFIGURE_DEPENDS re-runs the glob on every build.

set(QV_SRC_ROOT ${PROJECT_SOURCE_DIR}/src)

# qv_library(<target> [GUI] [EXCLUDE <subdir>...] [DEPS <targets>...])
# Builds a static library from every .cpp/.c below the current folder,
# except the listed sub-folders (which hold libraries of their own).
function(qv_library target)
  cmake_parse_arguments(ARG "GUI" "" "EXCLUDE;DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${ex}/")
  endforeach()
  if(NOT srcs)
    # An empty library still has to exist for dependants to link.
    set(srcs ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${target} STATIC ${srcs})
  target_include_directories(${target} PUBLIC ${QV_SRC_ROOT})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  if(ARG_GUI)
    target_link_libraries(${target} PUBLIC ${wxWidgets_LIBRARIES})
  endif()
endfunction()

# qv_test(<target> [GUI] [DEPS <targets>...])
# One gtest binary from every *_test.cpp below the current folder.
# Headless tests are registered case by case; GUI tests run as one process
# (wx is initialised once per process) under the display of `build.sh test`.
function(qv_test target)
  cmake_parse_arguments(ARG "GUI" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${target} ${srcs})
  target_include_directories(${target} PRIVATE ${QV_SRC_ROOT} ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${target} PRIVATE
      QV_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
      QV_BINARY_DIR="${PROJECT_BINARY_DIR}"
      QV_SHARED_DIR="${PROJECT_SOURCE_DIR}/../shared")
  if(ARG_GUI)
    target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock ${wxWidgets_LIBRARIES})
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES TIMEOUT 600)
    if(QUENVALE_SANITIZE)
      # GTK, fontconfig and D-Bus keep process-lifetime allocations that the
      # leak checker reports without a usable stack; our own leaks are caught
      # by the headless tests, which keep the check.
      set_tests_properties(${target} PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
    endif()
  else()
    target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest_main GTest::gmock)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES PROPERTIES TIMEOUT 300)
  endif()
endfunction()
