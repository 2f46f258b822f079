# Ragdoll bodies: shared physics constants, state vectors and their save
# records, spring-dampers, the pose snapshot handed over from animation.
target_sources(anim PRIVATE
  ragdoll/BodyState.cpp
  ragdoll/BodyStateRecord.cpp
  ragdoll/Spring.cpp
)

vyx_add_test(anim_ragdoll_tests
  SOURCES
    tests/ragdoll/BodyStateTest.cpp
    tests/ragdoll/PhysConstantsTest.cpp
    tests/ragdoll/SpringTest.cpp
  LIBS anim)
