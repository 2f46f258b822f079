find_package(GTest REQUIRED)
include(GoogleTest)

# Every test program runs in a private folder of its own (see TestMain.cpp).
add_library(vyx_test_main STATIC "${CMAKE_SOURCE_DIR}/platform/testing/TestMain.cpp")
target_link_libraries(vyx_test_main PUBLIC GTest::gtest)

# vyx_add_test(name SOURCES a.cpp ... LIBS lib ... [LABELS gl audio]
#              [TIMEOUT seconds])
# Registers every TEST of the executable with CTest; tests that need an
# OpenGL context carry the label "gl", those that need OpenAL "audio".
# TIMEOUT lifts the run's limit for tests that play whole games.
function(vyx_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest vyx_test_main)
  vyx_warnings(${name})
  set(props "")
  if(T_LABELS)
    list(APPEND props LABELS "${T_LABELS}")
  endif()
  if(T_TIMEOUT)
    list(APPEND props TIMEOUT ${T_TIMEOUT})
  endif()
  if(props)
    set(props PROPERTIES ${props})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}" ${props})
endfunction()
