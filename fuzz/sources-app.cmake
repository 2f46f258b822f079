# The player profiles' files: list, profile and key-mapping files.
vyx_add_fuzzer(profile_fuzz SOURCES app/ProfileFuzz.cpp LIBS app)
# The save entry "shared" read into a fresh game context's shared state.
vyx_add_fuzzer(shared_entry_fuzz SOURCES app/SharedEntryFuzz.cpp LIBS app)
# A profile's saves folder: the save list, an archive loaded below its seal,
# deletes and saves.
vyx_add_fuzzer(save_folder_fuzz SOURCES app/SaveFolderFuzz.cpp LIBS app)
# The save entry "strat_game" read into a fresh game context after a fixed
# "shared" entry; a game that loads plays a day and saves again.
vyx_add_fuzzer(strat_root_fuzz SOURCES app/StratRootFuzz.cpp LIBS app)
# A save from arbitrary entries, sealed here, loaded through the load jobs
# of both layers and the refusal they hold; a half-read game must be gone.
vyx_add_fuzzer(load_flow_fuzz SOURCES app/LoadFlowFuzz.cpp LIBS app)
