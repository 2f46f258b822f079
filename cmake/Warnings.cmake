# Our own targets call vyx_warnings(); third-party code built from source
# packages keeps its own (quieter) flags.
function(vyx_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# Each library is made of parts, one CMake fragment a part
# (`sources-<part>.cmake` beside the library's CMakeLists.txt) that adds its
# sources with target_sources() and its tests with vyx_add_test(). A library
# whose parts are not written yet still has to be a linkable archive.
function(vyx_finish_library target)
  get_target_property(srcs ${target} SOURCES)
  if(NOT srcs)
    set(stub "${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp")
    file(WRITE "${stub}" "// ${target} has no parts yet.\n")
    target_sources(${target} PRIVATE "${stub}")
  endif()
  target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
  vyx_warnings(${target})
endfunction()
