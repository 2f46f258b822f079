# The start, stop and restart of the strategic scripts and the calls into them.
target_sources(stratgame PRIVATE
  script/StratScripts.cpp
  script/BindSupport.cpp
  script/BindDatabaseLists.cpp
  script/BindFraction.cpp
  script/BindGlobe.cpp
  script/BindMessage.cpp
  script/BindMission.cpp
  script/BindSlot.cpp
  script/BindTerritory.cpp
  script/BindVehicle.cpp
)

vyx_add_test(stratgame_script_tests
  SOURCES
    tests/StratGameFixture.cpp
    tests/script/StratScriptsTest.cpp
  LIBS stratgame)
target_compile_definitions(stratgame_script_tests PRIVATE VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs")
add_dependencies(stratgame_script_tests content)

vyx_add_test(stratgame_binding_tests
  SOURCES
    tests/StratGameFixture.cpp
    tests/geography/PlanetFixture.cpp
    tests/geography/SmallPlanet.cpp
    tests/missions/MissionFixture.cpp
    tests/messages/QueuedMessages.cpp
    tests/script/BindingScriptFixture.cpp
    tests/script/BindingScriptsTest.cpp
  LIBS stratgame)
target_compile_definitions(stratgame_binding_tests PRIVATE
  VYX_BINDING_SCRIPTS="${CMAKE_CURRENT_SOURCE_DIR}/tests/script/bindings")
