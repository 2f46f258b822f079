# The people of a battle: sides with their relations, squads with their
# members and the player's slots, and the units' plans of timed steps with
# their action parameters, tasks and predicted states.
target_sources(tactgame PRIVATE
  units/ActionKind.cpp
  units/AtomicPlan.cpp
  units/ActionParam.cpp
  units/ObserverViewsRecord.cpp
  units/AttackParam.cpp
  units/EquipTransaction.cpp
  units/Ground.cpp
  units/GroundMng.cpp
  units/PlanRecords.cpp
  units/Relation.cpp
  units/SaveFields.cpp
  units/SquadMng.cpp
  units/SquadRecords.cpp
  units/TactGameSide.cpp
  units/TactGameSideMng.cpp
  units/TactSquad.cpp
  units/TactUnit.cpp
  units/TactUnitAiming.cpp
  units/TactUnitAttackChecks.cpp
  units/TactUnitChecks.cpp
  units/TactUnitParams.cpp
  units/TactUnitPlanner.cpp
  units/TactUnitPlaying.cpp
  units/TactUnitQueries.cpp
  units/TactUnitRayTests.cpp
  units/TactUnitWeapons.cpp
  units/TactUnitRecords.cpp
  units/TaskList.cpp
  units/UnitPlan.cpp
  units/UnitMng.cpp
  units/UnitMngPlanning.cpp
  units/UnitMngEquipOrders.cpp
  units/UnitMngHelpers.cpp
  units/Selection.cpp
  units/SelectionMove.cpp
  units/SelectionOrders.cpp
  units/SelectionPreview.cpp
  units/TactUnitControl.cpp
  units/UnitFallMng.cpp
  units/UnitPredictData.cpp
  units/UnitEffectDriver.cpp
  units/TactUnitStats.cpp
  units/MarkerModels.cpp
  units/PlanDisplay.cpp
  units/SelectionMarker.cpp
  units/ThrowArcPreview.cpp
  units/UnitShadows.cpp
  units/TactEquipSlots.cpp
  units/TactUnitSounds.cpp
  units/TactUnitVoice.cpp
  units/Target.cpp
  units/SelectionRecord.cpp
)

vyx_add_test(tactgame_units_tests
  SOURCES
    tests/game/BattleFixture.cpp
    tests/map/CollisionWorld.cpp
    tests/units/AtomicPlanTest.cpp
    tests/units/EquipTransactionTest.cpp
    tests/units/GroundTest.cpp
    tests/units/PlanContainersTest.cpp
    tests/units/PlanRecordsTest.cpp
    tests/units/RecordText.cpp
    tests/units/UnitRecordsTest.cpp
    tests/units/ObserverViewsRecordTest.cpp
    tests/units/SidesSquadsTest.cpp
    tests/units/TactUnitParamsTest.cpp
    tests/units/TactUnitPlannerTest.cpp
    tests/units/TactUnitTest.cpp
    tests/units/UnitMngTest.cpp
    tests/units/SelectionTest.cpp
    tests/units/SelectionPreviewTest.cpp
    tests/units/ControlStatesTest.cpp
    tests/units/SelectionSoakTest.cpp
    tests/units/UnitEffectDriverTest.cpp
    tests/units/TactUnitStatsTest.cpp
    tests/units/UnitDisplaysTest.cpp
    tests/units/TactEquipSlotsTest.cpp
    tests/units/TactUnitSoundsTest.cpp
  LIBS tactgame)

vyx_add_test(tactgame_unit_sounds_audio_tests
  SOURCES
    tests/game/BattleFixture.cpp
    tests/units/TactUnitSoundsAudioTest.cpp
  LIBS tactgame
  LABELS audio)

vyx_add_test(tactgame_execution_tests
  SOURCES
    tests/game/BattleFixture.cpp
    tests/units/PlanExecutionTest.cpp
    tests/units/EquipExecutionTest.cpp
    tests/units/PlanOrdersTest.cpp
    tests/units/AttackRepeatTest.cpp
    tests/units/AttackChecksTest.cpp
    tests/map/CollisionWorld.cpp
    tests/units/UnitFallMngTest.cpp
  LIBS tactgame)

vyx_add_test(tactgame_displays_gl_tests
  SOURCES tests/units/UnitDisplaysGLTest.cpp tests/units/UnitShadowsGLTest.cpp tests/units/UnitBodyPoseGLTest.cpp
  LIBS tactgame
  LABELS gl
  DEFINITIONS VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs"
  DEPENDS content)
