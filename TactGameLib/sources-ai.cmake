# The computer's squads and units: alert levels, patrols, tasks, combat
# evaluation and positions.
target_sources(tactgame PRIVATE
  ai/AIContext.cpp
  ai/AIMath.cpp
  ai/AITasks.cpp
  ai/SquadAI.cpp
  ai/SquadAIPostLoad.cpp
  ai/SquadAIRecords.cpp
  ai/SquadPatrol.cpp
  ai/UnitAI.cpp
  ai/AIHandOrders.cpp
  ai/UnitAICombat.cpp
  ai/UnitAIPositions.cpp
  ai/UnitAIRecords.cpp
)

vyx_add_test(tactgame_ai_tests
  SOURCES
    tests/game/BattleFixture.cpp
    tests/ai/AIBattle.cpp
    tests/ai/AIMathTest.cpp
    tests/ai/AIRecordsTest.cpp
    tests/ai/CombatEvaluationTest.cpp
    tests/ai/CombatForecastTest.cpp
    tests/ai/SquadAITest.cpp
    tests/ai/UnitAITest.cpp
  LIBS tactgame)

vyx_add_test(tactgame_ai_gl_tests
  SOURCES
    tests/game/BattleFixture.cpp
    tests/nodes/MapFixture.cpp
    tests/ai/PatrolGLTest.cpp
  LIBS tactgame
  LABELS gl)

# Two computer squads fight a battle to its end through the battle's tick.
vyx_add_test(tact_battle_e2e
  SOURCES
    tests/game/BattleFixture.cpp
    tests/ai/BattleToTheEndTest.cpp
  LIBS tactgame)
