# Ragdoll save records: body states, single states and springs, through text
# and binary load streams.
vyx_add_fuzzer(ragdoll_fuzz SOURCES ragdoll/RagdollFuzz.cpp LIBS anim)
