if(sanitize)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # The sanitizers' instrumentation defeats the compiler's flow analysis:
  # g++ then reports "may be used uninitialized" in library headers (the
  # signal library's optional group keys) that the plain build finds clean.
  # The plain build keeps the warning.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
  # The block pool and the replaced operator delete hide allocations from
  # the sanitizer, so sanitizer builds use the plain allocator.
  add_compile_definitions(TVK_NO_BLOCK_POOL=1)
endif()
