# Our own targets call vyx_warnings(); third-party code built from source
# packages keeps its own (quieter) flags. With the `werror` option (on in CI)
# a warning in our own code fails the build.
function(vyx_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(werror)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
