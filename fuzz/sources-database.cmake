# The table files of the game database.
vyx_add_fuzzer(database_fuzz SOURCES database/DatabaseFuzz.cpp LIBS vyxlib)
