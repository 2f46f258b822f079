# Unit animation: the animation system front end, the animation subjects
# of units and items, the planner bases, the unit model and its attachments.
target_sources(vyxlib PRIVATE
  animation/AnimDriver.cpp
  animation/AttackChoice.cpp
  animation/AnimPos.cpp
  animation/AnimSubject.cpp
  animation/AnimSubjectRequests.cpp
  animation/BasicAnimSystem.cpp
  animation/BoneImpactList.cpp
  animation/GameAnimParams.cpp
  animation/HumanoidAnimSubject.cpp
  animation/HumanoidPlannerBase.cpp
  animation/HumanoidActions.cpp
  animation/HumanoidFalls.cpp
  animation/HumanoidGait.cpp
  animation/HumanoidMovePlanning.cpp
  animation/HumanoidRequests.cpp
  animation/HumanoidUpperBody.cpp
  animation/ItemAnimSubject.cpp
  animation/ModelAttachment.cpp
  animation/MoveSegment.cpp
  animation/NonHumanoidAnimSubject.cpp
  animation/NonHumanoidPlannerBase.cpp
  animation/PlanDirections.cpp
  animation/PlannerDebugDraw.cpp
  animation/PlanTime.cpp
  animation/PoseMatcher.cpp
  animation/PreviewPlanners.cpp
  animation/TactHumanoidAnimPlanner.cpp
  animation/TactNonHumanoidAnimPlanner.cpp
  animation/TactPlannerCommon.cpp
  animation/TactPhysicsController.cpp
  animation/UnitAnimSubject.cpp
  animation/UnitModel.cpp
)

vyx_add_test(vyxlib_animation_tests
  SOURCES
    tests/animation/AnimTypeFiles.cpp
    tests/animation/AnimWorld.cpp
    tests/animation/BasicAnimSystemTest.cpp
    tests/animation/AnimSubjectTest.cpp
    tests/animation/HumanoidAnimSubjectTest.cpp
    tests/animation/NonHumanoidAnimSubjectTest.cpp
    tests/animation/PlannerBaseTest.cpp
    tests/animation/PlannerQueueTest.cpp
    tests/animation/TactWorld.cpp
    tests/animation/MoveSegmentTest.cpp
    tests/animation/TactHumanoidPlannerTest.cpp
    tests/animation/TactNonHumanoidPlannerTest.cpp
    tests/animation/TactPhysicsControllerTest.cpp
  LIBS vyxlib)

vyx_add_test(vyxlib_anim_content_tests
  SOURCES tests/animation/AnimContentTest.cpp
  LIBS vyxlib)
target_compile_definitions(vyxlib_anim_content_tests PRIVATE VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs")
add_dependencies(vyxlib_anim_content_tests content)

vyx_add_test(vyxlib_unit_model_gl_tests
  SOURCES tests/animation/UnitModelTest.cpp
  LIBS vyxlib
  LABELS gl)
target_compile_definitions(vyxlib_unit_model_gl_tests PRIVATE VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs")
add_dependencies(vyxlib_unit_model_gl_tests content)
