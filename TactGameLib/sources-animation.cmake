# The tactical animation planners: humanoid and non-humanoid units following
# their plan steps over the battle's grid, their move segments, plan times,
# falls and the physics controller of the battle.
target_sources(tactgame PRIVATE
  animation/AttackChoice.cpp
  animation/HumanoidActions.cpp
  animation/HumanoidFalls.cpp
  animation/HumanoidMovePlanning.cpp
  animation/MoveSegment.cpp
  animation/PlanDirections.cpp
  animation/PlanTime.cpp
  animation/PoseMatcher.cpp
  animation/TactHumanoidAnimPlanner.cpp
  animation/TactNonHumanoidAnimPlanner.cpp
  animation/TactPhysicsController.cpp
  animation/TactPlannerCommon.cpp
)

vyx_add_test(tactgame_animation_tests
  SOURCES
    ../VyxLib/tests/animation/AnimTypeFiles.cpp
    ../VyxLib/tests/animation/AnimWorld.cpp
    tests/animation/TactWorld.cpp
    tests/animation/MoveSegmentTest.cpp
    tests/animation/TactHumanoidPlannerTest.cpp
    tests/animation/TactNonHumanoidPlannerTest.cpp
    tests/animation/TactPhysicsControllerTest.cpp
    tests/animation/RectanglePickTest.cpp
  LIBS tactgame)
