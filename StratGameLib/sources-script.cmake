# The start, stop and restart of the strategic scripts and the calls into them.
target_sources(stratgame PRIVATE
  script/StratScripts.cpp
  script/StratModule.cpp
  script/StratModuleBase.cpp
  script/BindGame.cpp
  script/BindSharedObjects.cpp
  script/BindBase.cpp
  script/BindResources.cpp
  script/ScriptEquip.cpp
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
  LIBS stratgame
  DEFINITIONS VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs"
  DEPENDS content)

# The module "Strat" on the small planet's game: C++ tests and the Lua test
# scripts they run.
vyx_add_test(stratgame_module_tests
  SOURCES
    tests/StratGameFixture.cpp
    tests/geography/PlanetFixture.cpp
    tests/geography/SmallPlanet.cpp
    tests/script/StratScriptFixture.cpp
    tests/script/ModuleTest.cpp
  LIBS stratgame
  DEFINITIONS STRAT_LUA_TESTS="${CMAKE_CURRENT_SOURCE_DIR}/tests/script/lua")

vyx_add_test(stratgame_binding_tests
  SOURCES
    tests/StratGameFixture.cpp
    tests/geography/PlanetFixture.cpp
    tests/geography/SmallPlanet.cpp
    tests/missions/MissionFixture.cpp
    tests/messages/QueuedMessages.cpp
    tests/script/BindingScriptFixture.cpp
    tests/script/BindingScriptsTest.cpp
  LIBS stratgame
  DEFINITIONS VYX_BINDING_SCRIPTS="${CMAKE_CURRENT_SOURCE_DIR}/tests/script/bindings")
