# The battle object: its managers and accessors, the fixed-step clock, the
# unit phases of a tick, the battle log and the developers' debug state.
target_sources(tactgame PRIVATE
  debug/DrawCylinder.cpp
  debug/TactDebugInfo.cpp
  game/BattleDigest.cpp
  game/BattleLog.cpp
  game/ConstantReload.cpp
  game/CursorActions.cpp
  game/DeveloperServices.cpp
  game/GroundPlacement.cpp
  game/RenderFrame.cpp
  game/SelectionServices.cpp
  game/MapFiles.cpp
  game/MissionEnd.cpp
  game/MissionLoot.cpp
  game/MissionLoad.cpp
  game/ScriptFiles.cpp
  game/TactGame.cpp
  game/TactGameClock.cpp
  game/TactGameRecord.cpp
  game/UnitPick.cpp
  game/UnitServices.cpp
  game/WeaponAutomation.cpp
  game/ConsoleItems.cpp
  game/UnitPhases.cpp
)

vyx_add_test(tactgame_game_tests
  SOURCES
    tests/game/BattleFixture.cpp
    tests/game/TactClockRandomTest.cpp
    tests/game/TactClockTest.cpp
    tests/game/TactGameObjectTest.cpp
    tests/game/TactGameRecordTest.cpp
    tests/game/BattleGoesOnTest.cpp
    tests/game/UnitPhasesTest.cpp
    tests/game/SelectionHintTest.cpp
    tests/game/BattleLogTest.cpp
    tests/game/MissionEndTest.cpp
    tests/game/UnitServicesTest.cpp
    tests/debug/TactDebugInfoTest.cpp
  LIBS tactgame)

vyx_add_test(tactgame_cursor_tests
  SOURCES
    tests/game/BattleFixture.cpp
    tests/nodes/MapFixture.cpp
    tests/game/CursorActionsTest.cpp
    tests/game/DeveloperServicesTest.cpp
    tests/game/GroundPlacementTest.cpp
    tests/game/RenderOverlaysTest.cpp
  LIBS tactgame)

vyx_add_test(tactgame_render_gl_tests
  SOURCES
    tests/game/BattleFixture.cpp
    tests/game/RenderFrameGLTest.cpp
  LIBS tactgame
  LABELS gl)
vyx_add_test(tactgame_mission_gl_tests
  SOURCES
    tests/game/LoadMapGLTest.cpp
    tests/game/FirstBattleRecordsGLTest.cpp
    tests/game/FirstBattleWallsGLTest.cpp
    tests/game/ExcavationGroundGLTest.cpp
    tests/game/MissionBattlesGLTest.cpp
  LIBS tactgame
  LABELS gl
  DEFINITIONS VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs"
  DEPENDS content)

vyx_add_test(tactgame_debug_gl_tests
  SOURCES tests/debug/DrawCylinderGLTest.cpp
  LIBS tactgame
  LABELS gl)

# The battle content of the packed archive: the maps' files, the mission
# scripts, the names and constants the battle reads.
vyx_add_test(tactgame_battle_content_tests
  SOURCES tests/game/BattleContentTest.cpp
  LIBS tactgame
  DEFINITIONS VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs"
  DEPENDS content)
vyx_add_test(tactgame_battle_damage_gl_tests
  SOURCES tests/game/BattleMapDamageGLTest.cpp
  LIBS tactgame
  LABELS gl
  DEFINITIONS VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs"
  DEPENDS content)
