# The attack mathematics: hit and critical chances by attack kind, the
# dispersion of thrown weapons and cones, and the battle's random helpers;
# the resolution of an attack with its consequences.
target_sources(tactgame PRIVATE
  combat/AreaAttackMath.cpp
  combat/AttackMath.cpp
  combat/AttackMathCommon.cpp
  combat/GaussIntegrals.cpp
  combat/TactRandom.cpp
  combat/AttackResolution.cpp
  combat/AttackRoll.cpp
  combat/AttackConsequences.cpp
  combat/AttackEffects.cpp
  combat/AttackLog.cpp
  combat/GroundMaterialIndex.cpp
  combat/ProjectileFlight.cpp
  combat/SlowProjectile.cpp
  combat/SlowProjectileMng.cpp
  combat/RegisteredAttackMng.cpp
  combat/AutonomWeapon.cpp
  combat/AutonomWeaponDetection.cpp
  combat/AutonomWeaponMng.cpp
)

vyx_add_test(tactgame_combat_tests
  SOURCES
    tests/game/BattleFixture.cpp
    tests/combat/AttackMathTest.cpp
    tests/combat/DispersionTest.cpp
    tests/combat/AttackResolutionTest.cpp
    tests/combat/AttackConsequencesTest.cpp
    tests/combat/GroundMaterialIndexTest.cpp
    tests/map/CollisionWorld.cpp
    tests/combat/ProjectileFlightTest.cpp
    tests/combat/RegisteredAttackTest.cpp
    tests/combat/AutonomWeaponTest.cpp
  LIBS tactgame)
