# Ragdoll bodies: bodies of capsule bones and joints with their
# articulated-body dynamics, shared physics constants, state vectors and their save
# records, spring-dampers, hits and impulses, bone masses and inertia,
# joint limit and pose-drive torques, the pose snapshot handed over from
# animation, and the debug views drawn with GLU quadrics.
target_sources(anim PRIVATE
  ragdoll/BallSocketJoint.cpp
  ragdoll/BodyForce.cpp
  ragdoll/BodyState.cpp
  ragdoll/BodyStateRecord.cpp
  ragdoll/BoneInertia.cpp
  ragdoll/CapsuleBone.cpp
  ragdoll/CapsuleEdit.cpp
  ragdoll/HammerForce.cpp
  ragdoll/HingeJoint.cpp
  ragdoll/ImpulseForce.cpp
  ragdoll/JointLimits.cpp
  ragdoll/JointQuat.cpp
  ragdoll/PhysDebugDraw.cpp
  ragdoll/RagdollBody.cpp
  ragdoll/RagdollBodyDynamics.cpp
  ragdoll/RagdollBodyFile.cpp
  ragdoll/RagdollCopy.cpp
  ragdoll/RagdollBone.cpp
  ragdoll/RagdollJoint.cpp
  ragdoll/RagdollJointFile.cpp
  ragdoll/SixDofJoint.cpp
  ragdoll/Spring.cpp
)
find_package(OpenGL REQUIRED)
target_link_libraries(anim PUBLIC OpenGL::GLU)

vyx_add_test(anim_ragdoll_tests
  SOURCES
    tests/ragdoll/BodyCopyTest.cpp
    tests/ragdoll/BodyFileTest.cpp
    tests/ragdoll/BodyForceTest.cpp
    tests/ragdoll/BodyStateTest.cpp
    tests/ragdoll/BodySystemTest.cpp
    tests/ragdoll/DynamicsReferenceTest.cpp
    tests/ragdoll/BoneInertiaTest.cpp
    tests/ragdoll/JointLimitsTest.cpp
    tests/ragdoll/PhysConstantsTest.cpp
    tests/ragdoll/RagdollBodyTest.cpp
    tests/ragdoll/RagdollJointTest.cpp
    tests/ragdoll/SpringTest.cpp
  LIBS anim Eigen3::Eigen)
vyx_add_test(anim_ragdoll_gl_tests
  SOURCES tests/ragdoll/PhysDebugDrawTest.cpp
  LIBS anim
  LABELS gl)
