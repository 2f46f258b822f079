# Tokenising keyword files and loading records of the serialization scheme.
vyx_add_bench(streams_bench SOURCES streams/StreamsBench.cpp LIBS jrxcore)
# The save records' scheme against a token pass and snprintf over the same text.
vyx_add_bench(record_scheme_bench SOURCES streams/RecordSchemeBench.cpp LIBS jrxcore)
