# Perception: every unit's seen tables and detection rule, the battle's
# visibility scheduler, line of sight and the player's view of the units.
target_sources(tactgame PRIVATE
  perception/LineOfSight.cpp
  perception/UnitVisibilityMng.cpp
  perception/UnitVisibilityQueries.cpp
  perception/UnitVisibilityRecords.cpp
  perception/VisibilityMng.cpp
  perception/VisibleBodyParts.cpp
)

vyx_add_test(tactgame_perception_tests
  SOURCES
    tests/game/BattleFixture.cpp
    tests/perception/VisibilityTest.cpp
  LIBS tactgame)

vyx_add_test(tactgame_body_parts_gl_tests
  SOURCES tests/perception/VisibleBodyPartsGLTest.cpp
  LIBS tactgame
  LABELS gl
  DEFINITIONS VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs"
  DEPENDS content)
