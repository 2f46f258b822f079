# Ragdoll body files and save records: bodies, body states, single states,
# springs, hits and impulses, through text and binary load streams.
vyx_add_fuzzer(ragdoll_fuzz SOURCES ragdoll/RagdollFuzz.cpp LIBS anim)
