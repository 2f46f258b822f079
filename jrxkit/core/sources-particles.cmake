# Particle systems: the effect interface, the PARTICLE definition and its
# format, spawning and start values, motion and rigid bodies, simulation and
# drawing. Nothing outside the folder refers to a particle system except
# through separate sources, so programs that make none do not link them.
target_sources(jrxcore PRIVATE
  particles/BasicParticle.cpp
  particles/ParticleDefinition.cpp
  particles/ParticleFormat.cpp
  particles/ParticleServices.cpp
  particles/ParticleSystem.cpp
)

vyx_add_test(particles_tests
  SOURCES particles/tests/ParticleDefinitionTest.cpp particles/tests/ParticleSystemTest.cpp
          particles/tests/PendingOperations.cpp
  LIBS jrxcore)
