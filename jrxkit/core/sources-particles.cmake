# Particle systems: the effect interface, the PARTICLE definition and its
# format, spawning and start values, motion and rigid bodies, simulation and
# drawing. Nothing outside the folder refers to a particle system except
# through separate sources, so programs that make none do not link them.
target_sources(jrxcore PRIVATE
  particles/BasicParticle.cpp
  particles/ParticleDefinition.cpp
  particles/ParticleDraw.cpp
  particles/ParticleDrawSprites.cpp
  particles/ParticleFormat.cpp
  particles/ParticleMotion.cpp
  particles/ParticleMotionBodies.cpp
  particles/ParticleMotionCollisions.cpp
  particles/ParticleServices.cpp
  particles/ParticleSimulation.cpp
  particles/ParticleSimulationLooks.cpp
  particles/ParticleSimulationPlacement.cpp
  particles/ParticleSpawn.cpp
  particles/ParticleSpawnGenerators.cpp
  particles/ParticleSpawnPath.cpp
  particles/ParticleSystem.cpp
)
