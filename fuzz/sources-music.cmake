# Music configurations from damaged archives.
vyx_add_fuzzer(music_config_fuzzer SOURCES music/MusicConfigFuzzer.cpp LIBS jrxmm)
