# Most of the compiler's time goes to the headers every source file of a
# library reads again (the game's headers pull in much of the engine), so a
# target's sources are compiled in unity batches: one compiler run includes
# several files, which keep their names and lines in diagnostics. Names of a
# file's anonymous namespace must therefore be unique in its target, and a
# file whose macros must not reach the next one is left out of the batches
# (SKIP_UNITY_BUILD_INCLUSION).
set(VYX_UNITY_BATCH 16 CACHE STRING "Source files compiled together in one unity batch (0: no batches)")
# A test program's sources are compiled at -Og, where reading the headers is
# most of a batch's cost, and they are built whole far more often than one of
# them is edited: each test program is one batch of all its sources.
set(VYX_TEST_UNITY_BATCH 0 CACHE STRING "Source files of a test program compiled together in one unity batch (0: all of them)")

# vyx_unity_batches(target [size]): a size of 0 puts all the target's sources
# into one batch; without a size the target takes VYX_UNITY_BATCH.
function(vyx_unity_batches target)
  set(size ${VYX_UNITY_BATCH})
  if(ARGC GREATER 1)
    set(size ${ARGV1})
  endif()
  if(VYX_UNITY_BATCH GREATER 0)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${size})
    # g++ takes every file a batch includes for a header, and then warns that
    # a class deriving from one in the file's anonymous namespace (a test of
    # its fixture) has internal linkage, which is what the namespace is for.
    # (clang, which builds the fuzz targets, has no such warning.)
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
endfunction()
