# Tokenising keyword files and loading records of the serialization scheme.
vyx_add_bench(streams_bench SOURCES streams/StreamsBench.cpp LIBS jrxcore)
