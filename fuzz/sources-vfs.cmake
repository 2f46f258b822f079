# Arbitrary bytes opened as an archive, every file read.
vyx_add_fuzzer(fuzz_archive SOURCES vfs/ArchiveFuzzer.cpp LIBS tvk)
