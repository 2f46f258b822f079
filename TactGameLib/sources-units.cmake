# The people of a battle: sides with their relations, squads with their
# members and the player's slots, and the units' plans of timed steps with
# their action parameters.
target_sources(tactgame PRIVATE
  units/ActionKind.cpp
  units/AtomicPlan.cpp
  units/AttackParam.cpp
  units/Relation.cpp
  units/SquadMng.cpp
  units/TactGameSide.cpp
  units/TactGameSideMng.cpp
  units/TactSquad.cpp
  units/UnitPlan.cpp
)

vyx_add_test(tactgame_units_tests
  SOURCES
    tests/game/BattleFixture.cpp
    tests/units/AtomicPlanTest.cpp
    tests/units/SidesSquadsTest.cpp
  LIBS tactgame)
