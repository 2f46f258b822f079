# The load streams and the record reader of the serialization scheme.
vyx_add_fuzzer(streams_fuzz SOURCES streams/StreamsFuzz.cpp LIBS jrxcore)
