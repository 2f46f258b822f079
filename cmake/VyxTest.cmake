find_package(GTest REQUIRED)
include(GoogleTest)

# Every test program runs in a private folder of its own (see TestMain.cpp).
add_library(vyx_test_main STATIC "${CMAKE_SOURCE_DIR}/platform/testing/TestMain.cpp")
target_link_libraries(vyx_test_main PUBLIC GTest::gtest)

# Test code is compiled for speed of building, not of running: the code it
# drives keeps the build type's optimisation in the libraries, while the
# test bodies (assertion macros, fixtures) cost the compiler most at -O2.
# Test programs are compiled in unity batches too (UnityBatches.cmake); a
# failure names the test's own file and line.
function(vyx_test_code target)
  vyx_warnings(${target})
  target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-Og>)
  vyx_unity_batches(${target})
endfunction()
vyx_test_code(vyx_test_main)

# vyx_add_test(name SOURCES a.cpp ... LIBS lib ... [DEFINITIONS NAME=value ...]
#              [DEPENDS target ...] [LABELS gl audio] [TIMEOUT seconds])
# Declares the tests of `name`. Their TESTs are registered with CTest one by
# one and run one process each; tests that need an OpenGL context carry the
# label "gl", those that need OpenAL "audio"; TIMEOUT lifts the run's limit
# for tests that play whole games. DEPENDS names what must be built before
# the tests run (the packed content, a program they start).
#
# Linking a program costs as much as compiling several files, and each one
# holds every static library again, so the declarations of one folder that
# share labels and time limit become one test program,
# `<folder>[_<labels>][_long]_tests`, made when the folder's CMakeLists.txt
# ends. Its sources are the union of the declarations' (a support file named
# by several is compiled once), and so are its libraries, definitions and
# dependencies; two declarations that define one name differently fail the
# configure step.
function(vyx_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;DEFINITIONS;DEPENDS;LABELS" ${ARGN})
  if(T_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "vyx_add_test(${name}): unknown arguments ${T_UNPARSED_ARGUMENTS}")
  endif()
  _vyx_test_program_name(program "${T_LABELS}" "${T_TIMEOUT}")
  set(key "VYX_TEST_PROGRAM_${program}")
  get_directory_property(programs VYX_TEST_PROGRAMS)
  if(NOT program IN_LIST programs)
    set_property(DIRECTORY APPEND PROPERTY VYX_TEST_PROGRAMS ${program})
    set_property(DIRECTORY PROPERTY ${key}_LABELS "${T_LABELS}")
    set_property(DIRECTORY PROPERTY ${key}_TIMEOUT "${T_TIMEOUT}")
    if(NOT programs)
      cmake_language(DEFER CALL _vyx_make_test_programs)
    endif()
  else()
    get_directory_property(timeout ${key}_TIMEOUT)
    if(NOT "${timeout}" STREQUAL "${T_TIMEOUT}")
      message(FATAL_ERROR "vyx_add_test(${name}): TIMEOUT ${T_TIMEOUT} differs from the ${timeout} "
        "of the other long tests of ${program}")
    endif()
  endif()
  foreach(source IN LISTS T_SOURCES)
    get_filename_component(path "${source}" ABSOLUTE)
    set_property(DIRECTORY APPEND PROPERTY ${key}_SOURCES "${path}")
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY ${key}_LIBS ${T_LIBS})
  set_property(DIRECTORY APPEND PROPERTY ${key}_DEPENDS ${T_DEPENDS})
  foreach(definition IN LISTS T_DEFINITIONS)
    string(REGEX REPLACE "=.*" "" macro "${definition}")
    get_directory_property(earlier ${key}_DEFINE_${macro})
    if(earlier AND NOT earlier STREQUAL definition)
      message(FATAL_ERROR "vyx_add_test(${name}): ${macro} is defined as \"${definition}\" "
        "but another declaration of ${program} defines it as \"${earlier}\"")
    endif()
    set_property(DIRECTORY PROPERTY ${key}_DEFINE_${macro} "${definition}")
    set_property(DIRECTORY APPEND PROPERTY ${key}_DEFINITIONS "${definition}")
  endforeach()
endfunction()

function(_vyx_test_program_name out labels timeout)
  file(RELATIVE_PATH folder "${CMAKE_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  string(TOLOWER "${folder}" folder)
  string(REGEX REPLACE "gamelib$" "game" folder "${folder}")
  string(REPLACE "/" "_" program "${folder}")
  list(SORT labels)
  foreach(label IN LISTS labels)
    string(APPEND program "_${label}")
  endforeach()
  if(timeout)
    string(APPEND program "_long")
  endif()
  set(${out} "${program}_tests" PARENT_SCOPE)
endfunction()

function(_vyx_make_test_programs)
  get_directory_property(programs VYX_TEST_PROGRAMS)
  foreach(program IN LISTS programs)
    set(key "VYX_TEST_PROGRAM_${program}")
    foreach(part SOURCES LIBS DEPENDS DEFINITIONS LABELS TIMEOUT)
      get_directory_property(${part} ${key}_${part})
    endforeach()
    list(REMOVE_DUPLICATES SOURCES)
    list(REMOVE_DUPLICATES LIBS)
    list(REMOVE_DUPLICATES DEFINITIONS)
    add_executable(${program} ${SOURCES})
    target_link_libraries(${program} PRIVATE ${LIBS} GTest::gtest vyx_test_main)
    target_compile_definitions(${program} PRIVATE ${DEFINITIONS})
    if(DEPENDS)
      list(REMOVE_DUPLICATES DEPENDS)
      add_dependencies(${program} ${DEPENDS})
    endif()
    vyx_test_code(${program})
    set(props "")
    if(TIMEOUT)
      # A test given a longer limit plays for long: its limit is its COST, so
      # a parallel run starts it before the short tests, which then fill the
      # other processors, instead of starting it last in declaration order
      # (a fresh build has no measured costs) and waiting for it alone.
      list(APPEND props TIMEOUT ${TIMEOUT} COST ${TIMEOUT})
    endif()
    if(props)
      set(props PROPERTIES ${props})
    endif()
    gtest_discover_tests(${program} DISCOVERY_TIMEOUT 60
      WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}" TEST_LIST ${program}_discovered ${props})
    if(LABELS)
      # Discovery's own properties reach its script as one flat list, where
      # "LABELS gl audio" would keep only "gl": the labels are set on the
      # discovered tests by a script read after discovery's.
      set(labels_script "${CMAKE_CURRENT_BINARY_DIR}/${program}_labels.cmake")
      file(WRITE "${labels_script}"
        "if(${program}_discovered)\n"
        "  set_tests_properties(\${${program}_discovered} PROPERTIES LABELS \"${LABELS}\")\n"
        "endif()\n")
      set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${labels_script}")
    endif()
  endforeach()
endfunction()
