if(sanitize)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # The block pool and the replaced operator delete hide allocations from
  # the sanitizer, so sanitizer builds use the plain allocator.
  add_compile_definitions(TVK_NO_BLOCK_POOL=1)
endif()
