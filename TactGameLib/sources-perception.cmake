# Perception: every unit's seen tables and detection rule, the battle's
# visibility scheduler, line of sight and the player's view of the units.
target_sources(tactgame PRIVATE
  perception/LineOfSight.cpp
  perception/UnitVisibilityMng.cpp
  perception/UnitVisibilityQueries.cpp
  perception/UnitVisibilityRecords.cpp
  perception/VisibilityMng.cpp
)

vyx_add_test(tactgame_perception_tests
  SOURCES
    tests/game/BattleFixture.cpp
    tests/perception/VisibilityTest.cpp
  LIBS tactgame)
