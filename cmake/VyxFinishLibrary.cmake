# Each library is made of parts, one CMake fragment a folder
# (`sources-<part>.cmake` beside the library's CMakeLists.txt, included
# without OPTIONAL so a misspelt name fails the configure step) that adds its
# sources with target_sources() and its tests with vyx_add_test().
# vyx_finish_library() ends the library's CMakeLists.txt: a library whose
# parts are not written yet still has to be a linkable archive, and every
# library gets the project's include root, warnings and unity batches.
function(vyx_finish_library target)
  get_target_property(srcs ${target} SOURCES)
  if(NOT srcs)
    set(stub "${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp")
    vyx_write_if_changed("${stub}" "// ${target} has no parts yet.\n")
    target_sources(${target} PRIVATE "${stub}")
  endif()
  target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
  vyx_warnings(${target})
  vyx_unity_batches(${target})
endfunction()
