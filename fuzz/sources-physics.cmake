# The physics system's records of a registered body: its body state record
# and registered forces, each run on when it loads.
vyx_add_fuzzer(phys_system_fuzz SOURCES physics/PhysSystemFuzz.cpp LIBS anim)
