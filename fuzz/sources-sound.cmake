# Sound files from damaged archives.
vyx_add_fuzzer(sound_file_fuzzer SOURCES sound/SoundFileFuzzer.cpp LIBS jrxmm)
