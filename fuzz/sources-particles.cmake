# PARTICLE files read into particle systems, written back and copied.
vyx_add_fuzzer(particle_fuzz SOURCES particles/ParticleFuzzer.cpp LIBS jrxcore)
# PARTICLE_CURRENT and PARTICLEGR_CURRENT blocks read into a sprite system,
# a rigid-body system and a group of fixed definitions, run and saved again.
vyx_add_fuzzer(particle_state_fuzz SOURCES particles/ParticleStateFuzzer.cpp LIBS jrxcore)
# PARTICLEGR files read through the particle manager, written back, copied
# and played.
vyx_add_fuzzer(particle_group_fuzz SOURCES particles/ParticleGroupFuzzer.cpp LIBS jrxcore)
