# The tactical script interface: the global functions of mission scripts
# and the rules they share.
target_sources(tactgame PRIVATE
  script/FlowFunctions.cpp
  script/ItemFunctions.cpp
  script/MapFunctions.cpp
  script/ScriptBinding.cpp
  script/ScriptLookups.cpp
  script/SquadAIFunctions.cpp
  script/SquadFunctions.cpp
  script/UnitFunctions.cpp
)

vyx_add_test(tactgame_script_tests
  SOURCES
    tests/game/BattleFixture.cpp
    tests/script/ScriptInterfaceTest.cpp
  LIBS tactgame)

vyx_add_test(tactgame_script_family_tests
  SOURCES
    tests/game/BattleFixture.cpp
    tests/script/AreaFunctionsTest.cpp
    tests/script/ItemFunctionsTest.cpp
    tests/script/ScriptBattle.cpp
    tests/script/SquadAIFunctionsTest.cpp
    tests/script/SquadFunctionsTest.cpp
    tests/script/UnitFunctionsTest.cpp
  LIBS tactgame)

# The door and component functions need the map objects' test map, whose
# scene needs a GL context.
vyx_add_test(tactgame_script_gl_tests
  SOURCES
    tests/game/BattleFixture.cpp
    tests/nodes/MapFixture.cpp
    tests/script/MapObjectFunctionsGLTest.cpp
    tests/script/ScriptBattle.cpp
  LIBS tactgame
  LABELS gl)
