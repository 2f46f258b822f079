# Loading the game database's table files.
vyx_add_bench(database_bench SOURCES database/DatabaseBench.cpp LIBS vyxlib)
