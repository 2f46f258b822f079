# The tactical script interface: the global functions of mission scripts
# and the rules they share.
target_sources(tactgame PRIVATE
  script/FlowFunctions.cpp
  script/PendingFunctions.cpp
  script/ScriptBinding.cpp
)

vyx_add_test(tactgame_script_tests
  SOURCES
    tests/game/BattleFixture.cpp
    tests/script/ScriptInterfaceTest.cpp
  LIBS tactgame)
