# Unit animation: the animation system front end and the animation
# subjects of units and items.
target_sources(vyxlib PRIVATE
  animation/AnimDriver.cpp
  animation/AnimSubject.cpp
  animation/AnimSubjectRequests.cpp
  animation/BasicAnimSystem.cpp
  animation/BoneImpactList.cpp
  animation/GameAnimParams.cpp
  animation/HumanoidAnimSubject.cpp
  animation/HumanoidGait.cpp
  animation/HumanoidRequests.cpp
  animation/HumanoidUpperBody.cpp
  animation/ItemAnimSubject.cpp
  animation/NonHumanoidAnimSubject.cpp
  animation/UnitAnimSubject.cpp
)

vyx_add_test(vyxlib_animation_tests
  SOURCES
    tests/animation/AnimTypeFiles.cpp
    tests/animation/AnimWorld.cpp
    tests/animation/BasicAnimSystemTest.cpp
    tests/animation/AnimSubjectTest.cpp
    tests/animation/HumanoidAnimSubjectTest.cpp
    tests/animation/NonHumanoidAnimSubjectTest.cpp
  LIBS vyxlib)

vyx_add_test(vyxlib_anim_content_tests
  SOURCES tests/animation/AnimContentTest.cpp
  LIBS vyxlib)
target_compile_definitions(vyxlib_anim_content_tests PRIVATE VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs")
add_dependencies(vyxlib_anim_content_tests content)
