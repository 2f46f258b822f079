# The build carries line tables only (-g1): enough for backtraces, sanitizer
# reports and stepping by line, at a fraction of the compile and link cost of
# full debug information, which every one of the many test programs would
# otherwise link again from the static libraries. For variables and types in
# the debugger, configure with -Dfull_debug_info=ON (or a Debug build).
if(NOT full_debug_info)
  # Comes after the build type's -g on the command line, so it wins.
  add_compile_options($<$<CONFIG:RelWithDebInfo>:-g1>)
endif()
