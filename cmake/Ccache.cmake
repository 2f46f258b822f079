find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(launcher "${CCACHE_PROGRAM}")
  if(test_pch)
    # ccache caches a compile that uses the tests' precompiled header (see
    # VyxTest.cmake) only with this sloppiness. Neither the header nor the
    # code uses the time macros, and the defines before the header are the
    # build's own, part of every compile's hash.
    set(launcher "${CMAKE_COMMAND}" -E env CCACHE_SLOPPINESS=pch_defines,time_macros "${CCACHE_PROGRAM}")
  endif()
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()
