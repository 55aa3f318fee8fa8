# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a source includes a header of a higher floor than its own folder, or when a file
# other than a source of platform/ includes Qt. Run at every build (the target tumbix_layout_check) and by hand:
#
#   cmake -DSOURCE_DIR=<source root> -P tests/layout_check.cmake
#
# Floors, ground first; folders on one floor may include each other's headers. Tests (any
# tests/ folder), benchmarks and fuzz targets may include from every floor, but not the private
# headers of os/ and platform/, which only those two folders and their tests see.
cmake_minimum_required(VERSION 3.25)

set(floor_os 0)
set(floor_platform 1)
set(floor_base 2)
set(floor_figures 3)
set(floor_highscore 3)
set(floor_resources 3)
set(floor_engine 4)
set(floor_views 5)
set(floor_editor 6)
set(floor_app 7)
set(folders os platform base figures highscore resources engine views editor app)
# The public headers of the two lowest floors: what the program, tests, benchmarks and fuzz
# targets may include (the test hooks' header only from tests, as the program never links them).
set(public_os_headers os.h help_file.h translation.h)
set(public_platform_headers platform.h desktop.h clock.h test_hooks/test_hooks.h)

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.c)
set(faults "")
foreach(source ${sources})
  if(source MATCHES "^build")
    continue()
  endif()
  string(REGEX MATCH "^[^/]+" folder "${source}")
  set(is_test FALSE)
  if(source MATCHES "(^|/)tests/" OR folder STREQUAL "bench" OR folder STREQUAL "fuzz")
    set(is_test TRUE)
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*" "\\1" header "${line}")
    # Qt: only the layer's own sources and tests; its headers stay Qt-free, so that what the
    # program includes of the layer never brings Qt in. (The bare Qt programs that start and
    # memory are measured against live in platform/bench/ for that reason.)
    if(header MATCHES "^Q[A-Za-z]*(/|$)")
      if(NOT folder STREQUAL "platform" OR NOT (source MATCHES "\\.cpp$" OR source MATCHES "/tests/"))
        list(APPEND faults "${source}: includes Qt (<${header}>) outside the layer's sources")
      endif()
      continue()
    endif()
    string(REGEX MATCH "^[^/]+" target "${header}")
    if(NOT target IN_LIST folders OR target STREQUAL folder)
      continue()
    endif()
    if((target STREQUAL "os" OR target STREQUAL "platform") AND
       NOT (folder STREQUAL "os" OR folder STREQUAL "platform"))
      string(LENGTH "${target}/" prefix)
      string(SUBSTRING "${header}" ${prefix} -1 name)
      if(NOT name IN_LIST public_${target}_headers)
        list(APPEND faults "${source}: includes the private header ${header}")
      elseif(name STREQUAL "test_hooks/test_hooks.h" AND NOT is_test)
        list(APPEND faults "${source}: includes the test hooks, which only tests may")
      endif()
      continue()
    endif()
    if(is_test OR NOT folder IN_LIST folders)
      continue()
    endif()
    if(floor_${target} GREATER floor_${folder})
      list(APPEND faults "${source}: includes ${header}, a floor above ${folder}/")
    endif()
  endforeach()
endforeach()
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes against the layout:\n  ${text}")
endif()
