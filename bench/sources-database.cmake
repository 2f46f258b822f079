# Loading the game database's table files.
vyx_add_bench(database_bench SOURCES database/DatabaseBench.cpp LIBS vyxlib)
# The load sequence's own costs and pointer-held nested records.
vyx_add_bench(database_load_bench SOURCES database/LoadSequenceBench.cpp LIBS vyxlib)
# The tables whose list records read their own files, from a packed archive.
vyx_add_bench(database_list_loader_bench SOURCES database/ListLoaderBench.cpp LIBS vyxlib)
# Building the situation sound table against the file-exists calls it makes.
vyx_add_bench(situation_sound_bench SOURCES database/SituationSoundBench.cpp LIBS vyxlib)
# The research window's walk over the miscellaneous texts of one kind.
vyx_add_bench(miscellaneous_text_bench SOURCES database/MiscellaneousTextBench.cpp LIBS vyxlib)
# The search for the maps that fit an objective and a place purpose.
vyx_add_bench(map_search_bench SOURCES database/MapSearchBench.cpp LIBS vyxlib)
# A battle's combat log: events added, composed and trimmed.
vyx_add_bench(event_log_bench SOURCES campaign/EventLogBench.cpp LIBS vyxlib)
# The generated content set of the database load benchmarks, for every
# benchmark that loads a whole database.
add_library(database_bench_content STATIC database/GeneratedContent.cpp)
target_link_libraries(database_bench_content PUBLIC vyxlib)
vyx_warnings(database_bench_content)
# LoadAll of the generated content set against tokenising it, and its link passes.
vyx_add_bench(database_content_bench SOURCES database/ContentLoadBench.cpp LIBS database_bench_content)
