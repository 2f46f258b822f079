# The player profiles' files: list, profile and key-mapping files.
vyx_add_fuzzer(profile_fuzz SOURCES app/ProfileFuzz.cpp LIBS app)
