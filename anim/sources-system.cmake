# The animation system: its opening, the animation parameters and the
# tuning switches.
target_sources(anim PRIVATE
  system/AnimParams.cpp
  system/AnimSystem.cpp
  system/AnimTuning.cpp
)

vyx_add_test(anim_system_tests
  SOURCES
    tests/system/AnimParamsTest.cpp
    tests/types/AnimTreeFixture.cpp
    tests/types/AnimTreeFixture.cpp
  LIBS anim)
