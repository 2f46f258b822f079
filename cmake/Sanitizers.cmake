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
  # The leak checker of g++ 12 takes a thread's dynamic TLS block that malloc
  # placed 16 bytes into a page for the block of an old C library, reads a
  # start and a size from the 16 bytes before it, and its scan at exit then
  # runs into unmapped memory ("Tracer caught signal 11", no report). The
  # software GL driver loads its libraries with thread-locals by dlopen, so
  # their blocks are malloc'd, and whether a run ends that way hangs on the
  # heap's layout. Linked with every program, those libraries keep their
  # thread-locals in the static TLS block, which the scan reads right.
  include(SanitizerTlsLibraries)
  if(VYX_DRIVER_TLS_LIBRARIES)
    add_link_options("LINKER:--push-state,--no-as-needed" ${VYX_DRIVER_TLS_LIBRARIES} "LINKER:--pop-state")
  endif()
endif()
