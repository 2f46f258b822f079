# The attack mathematics: hit and critical chances by attack kind, the
# dispersion of thrown weapons and cones, and the battle's random helpers.
target_sources(tactgame PRIVATE
  combat/AreaAttackMath.cpp
  combat/AttackMath.cpp
  combat/AttackMathCommon.cpp
  combat/GaussIntegrals.cpp
  combat/TactRandom.cpp
)

vyx_add_test(tactgame_combat_tests
  SOURCES
    tests/game/BattleFixture.cpp
    tests/combat/AttackMathTest.cpp
    tests/combat/DispersionTest.cpp
  LIBS tactgame)
