# Animation sources, keyframe animations and their files, the animation pool.
target_sources(anim PRIVATE
  sources/AnimPool.cpp
  sources/AnimSource.cpp
  sources/Animation.cpp
  sources/AnimationExport.cpp
  sources/NamedAnimSource.cpp
)

vyx_add_test(anim_sources_tests
  SOURCES
    tests/sources/AnimPoolTest.cpp
    tests/sources/AnimationExportTest.cpp
    tests/sources/AnimationTest.cpp
  LIBS anim)
