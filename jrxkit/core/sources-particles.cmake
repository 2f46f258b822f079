# Particle systems: the effect interface, the PARTICLE definition and its
# format, spawning and start values, motion and rigid bodies, simulation and
# drawing. Nothing outside the folder refers to a particle system except
# through separate sources, so programs that make none do not link them.
target_sources(jrxcore PRIVATE
  particles/BasicParticle.cpp
  particles/ParticleColors.cpp
  particles/ParticleDefinition.cpp
  particles/ParticleDraw.cpp
  particles/ParticleDrawSprites.cpp
  particles/ParticleFormat.cpp
  particles/ParticleGroup.cpp
  particles/ParticleGroupFormat.cpp
  particles/ParticleGroupPlay.cpp
  particles/ParticleGroupState.cpp
  particles/ParticleManager.cpp
  particles/ParticleManagerLoad.cpp
  particles/ParticleMotion.cpp
  particles/ParticleMotionBodies.cpp
  particles/ParticleMotionCollisions.cpp
  particles/ParticleMotionQuads.cpp
  particles/ParticleRecords.cpp
  particles/ParticleServices.cpp
  particles/ParticleSimulation.cpp
  particles/ParticleSimulationLooks.cpp
  particles/ParticleSimulationPlacement.cpp
  particles/ParticleSpawn.cpp
  particles/ParticleSpawnGenerators.cpp
  particles/ParticleSpawnPath.cpp
  particles/ParticleState.cpp
  particles/ParticleSystem.cpp
)

vyx_add_test(particle_definition_tests
  SOURCES particles/tests/ParticleDefinitionTest.cpp particles/tests/ParticleSystemTest.cpp
  LIBS jrxcore)
vyx_add_test(particle_simulation_tests
  SOURCES particles/tests/ParticleSimulationTest.cpp particles/tests/ParticleDrawTest.cpp
  LIBS jrxcore)
vyx_add_test(particle_draw_gl_tests
  SOURCES particles/tests/ParticleDrawGLTest.cpp
  LIBS jrxcore
  LABELS gl)
vyx_add_test(particle_motion_tests
  SOURCES particles/tests/ParticleSpawnTest.cpp particles/tests/ParticleMotionTest.cpp
          tests/models/MeshTestSupport.cpp
  LIBS jrxcore
  DEFINITIONS VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs")
vyx_add_test(particle_state_tests
  SOURCES particles/tests/ParticleStateTest.cpp
  LIBS jrxcore)
vyx_add_test(particle_manager_tests
  SOURCES particles/tests/ParticleManagerTest.cpp particles/tests/ParticleGroupTest.cpp
  LIBS jrxcore)
