# The player profiles' files: list, profile and key-mapping files.
vyx_add_fuzzer(profile_fuzz SOURCES app/ProfileFuzz.cpp LIBS app)
# The save entry "shared" read into a fresh game context's shared state.
vyx_add_fuzzer(shared_entry_fuzz SOURCES app/SharedEntryFuzz.cpp LIBS app)
