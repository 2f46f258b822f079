# PARTICLE files read into particle systems, written back and copied.
vyx_add_fuzzer(particle_fuzz SOURCES particles/ParticleFuzzer.cpp LIBS jrxcore)
