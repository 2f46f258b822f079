# The physics system: registered ragdoll bodies started from animation
# poses, the adaptive Cash-Karp integrator for single bodies and groups,
# registered forces and drive ramps, the visible pose interpolated inside
# the last step, body state records, and contact with the ground plane or
# the level geometry.
target_sources(anim PRIVATE
  physics/BodyGroup.cpp
  physics/CashKarp.cpp
  physics/PhysBodyEntry.cpp
  physics/PhysBodyRecord.cpp
  physics/ContactStateRecord.cpp
  physics/PhysGroups.cpp
  physics/PhysIntegrator.cpp
  physics/PhysSystem.cpp
  physics/PhysSystemBase.cpp
)

vyx_add_test(anim_physics_tests
  SOURCES
    tests/physics/BodyGroupTest.cpp
    tests/physics/CashKarpTest.cpp
    tests/physics/PhysDynamicsTest.cpp
    tests/physics/PhysSystemTest.cpp
  LIBS anim)
