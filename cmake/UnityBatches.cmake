# Most of the compiler's time goes to the headers every source file of a
# library reads again (the game's headers pull in much of the engine), so a
# target's sources are compiled in unity batches: one compiler run includes
# several files, which keep their names and lines in diagnostics. Names of a
# file's anonymous namespace must therefore be unique in its target, and a
# file whose macros must not reach the next one is left out of the batches
# (SKIP_UNITY_BUILD_INCLUSION).
set(VYX_UNITY_BATCH 16 CACHE STRING "Source files compiled together in one unity batch (0: no batches)")

function(vyx_unity_batches target)
  if(VYX_UNITY_BATCH GREATER 0)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VYX_UNITY_BATCH})
    # g++ takes every file a batch includes for a header, and then warns that
    # a class deriving from one in the file's anonymous namespace (a test of
    # its fixture) has internal linkage, which is what the namespace is for.
    # (clang, which builds the fuzz targets, has no such warning.)
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
endfunction()
