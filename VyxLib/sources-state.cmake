# Save roots of the game state.
target_sources(vyxlib PRIVATE
  state/MDSObject.cpp
  state/StartupState.cpp
  state/StateDigest.cpp
  state/SharedGeneratorsDigest.cpp
  state/FractionDirectory.cpp
  state/TerritoryDirectory.cpp
)

vyx_add_test(vyxlib_state_tests
  SOURCES
    tests/state/MDSObjectTest.cpp
    tests/state/StartupStateTest.cpp
  LIBS vyxlib)
