find_package(GTest REQUIRED)
include(GoogleTest)

# Every test program runs in a private folder of its own (see TestMain.cpp).
add_library(vyx_test_main STATIC "${CMAKE_SOURCE_DIR}/platform/testing/TestMain.cpp")
target_link_libraries(vyx_test_main PUBLIC GTest::gtest)

# With test_pch on, GoogleTest's header and the standard headers the tests
# use most are compiled once and shared by every test program: parsing them
# takes a good part of each test file's compile. The target is built with the
# test programs' flags, so the compiler accepts its header for them (CMake
# adds -Winvalid-pch, which fails a werror build on a mismatch). A test file
# still includes what it uses; the library targets build without it and
# catch a missing include. The sanitizer build shares it too: its flags are
# set for every target before this one is made.
# Off by default: g++ 12 reports false -Warray-bounds errors on a
# std::string moved out of an `operator+` (the short-string copy) in many
# test files when the header comes precompiled, though not when the same
# header is included as text, so a werror build fails. Nor did it save
# time over line tables alone: loading the large header costs about what
# parsing GoogleTest does, and the tests' own headers weigh more.
if(test_pch)
  set(VYX_TEST_PCH_SOURCE "${CMAKE_BINARY_DIR}/vyx_test_pch.cpp")
  file(CONFIGURE OUTPUT "${VYX_TEST_PCH_SOURCE}" CONTENT "// The precompiled header's own object; it holds nothing.\n")
  add_library(vyx_test_pch OBJECT "${VYX_TEST_PCH_SOURCE}")
  target_link_libraries(vyx_test_pch PRIVATE GTest::gtest)
  vyx_warnings(vyx_test_pch)
  target_precompile_headers(vyx_test_pch PRIVATE
    <gtest/gtest.h>
    <algorithm> <array> <cmath> <cstdint> <cstdio> <cstdlib> <cstring>
    <filesystem> <functional> <limits> <map> <memory> <set> <sstream>
    <string> <utility> <vector>)
endif()

# vyx_add_test(name SOURCES a.cpp ... LIBS lib ... [LABELS gl audio])
# Registers every TEST of the executable with CTest; tests that need an
# OpenGL context carry the label "gl", those that need OpenAL "audio".
function(vyx_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest vyx_test_main)
  if(test_pch)
    target_precompile_headers(${name} REUSE_FROM vyx_test_pch)
  endif()
  vyx_warnings(${name})
  set(props "")
  if(T_LABELS)
    set(props PROPERTIES LABELS "${T_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}" ${props})
endfunction()
