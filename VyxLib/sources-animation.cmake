# Unit animation: the animation system front end, the animation subjects
# of units and items, the planner bases, the unit model and its attachments.
target_sources(vyxlib PRIVATE
  animation/AnimDriver.cpp
  animation/AnimPos.cpp
  animation/AnimSubject.cpp
  animation/AnimSubjectRequests.cpp
  animation/BasicAnimSystem.cpp
  animation/BoneImpactList.cpp
  animation/GameAnimParams.cpp
  animation/HumanoidAnimSubject.cpp
  animation/HumanoidPlannerBase.cpp
  animation/HumanoidGait.cpp
  animation/HumanoidRequests.cpp
  animation/HumanoidUpperBody.cpp
  animation/ItemAnimSubject.cpp
  animation/ModelAttachment.cpp
  animation/NonHumanoidAnimSubject.cpp
  animation/NonHumanoidPlannerBase.cpp
  animation/PlannerDebugDraw.cpp
  animation/PreviewPlanners.cpp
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
  LIBS vyxlib)

vyx_add_test(vyxlib_anim_content_tests
  SOURCES tests/animation/AnimContentTest.cpp
  LIBS vyxlib
  DEFINITIONS VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs"
  DEPENDS content)

vyx_add_test(vyxlib_unit_model_gl_tests
  SOURCES tests/animation/UnitModelTest.cpp
  LIBS vyxlib
  LABELS gl
  DEFINITIONS VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs"
  DEPENDS content)
