# The battle's input controller: key-mapping actions into camera controls,
# clock changes, selections and orders; the binding node of the camera keys.
target_sources(tactgame PRIVATE
  input/TactControlState.cpp
  input/TactGameControl.cpp
)

vyx_add_test(tactgame_input_tests
  SOURCES
    tests/game/BattleFixture.cpp
    tests/input/ControlStateTest.cpp
  LIBS tactgame)
