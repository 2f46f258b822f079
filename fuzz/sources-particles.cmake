# PARTICLE files read into particle systems, written back and copied.
vyx_add_fuzzer(particle_fuzz SOURCES particles/ParticleFuzzer.cpp LIBS jrxcore)
# PARTICLEGR files read through the particle manager, written back, copied
# and played.
vyx_add_fuzzer(particle_group_fuzz SOURCES particles/ParticleGroupFuzzer.cpp LIBS jrxcore)
