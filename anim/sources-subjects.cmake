# Animation and physics requests, modifiers, queues, subjects, their physics
# bodies, humanoid subjects and skins.
target_sources(anim PRIVATE
  requests/AnimModifier.cpp
  requests/AnimRequest.cpp
  requests/BlendInfo.cpp
  requests/PhysAnimStateInfo.cpp
  requests/PhysRequest.cpp
  subjects/AnimQueue.cpp
  subjects/HumanoidSteps.cpp
  subjects/HumanoidSubject.cpp
  subjects/Skin.cpp
  subjects/StepDirection.cpp
  subjects/Subject.cpp
  subjects/SubjectCompose.cpp
  subjects/SubjectPhysBody.cpp
  subjects/SubjectPhysics.cpp
  subjects/SubjectRagdollBody.cpp
  subjects/SubjectRecord.cpp
  subjects/UnitAnimRecords.cpp
)

vyx_add_test(anim_subjects_tests
  SOURCES
    tests/types/AnimTreeFixture.cpp
    tests/subjects/SubjectFixture.cpp
    tests/custom/CustomAnimationTest.cpp
    tests/subjects/RequestTest.cpp
    tests/subjects/QueueTest.cpp
    tests/subjects/SubjectTest.cpp
    tests/subjects/HumanoidTest.cpp
    tests/subjects/PhysRequestTest.cpp
    tests/subjects/PhysHandOverTest.cpp
    tests/subjects/PhysBodyStartTest.cpp
  LIBS anim)
