# Configuration text and command lines from the user.
vyx_add_fuzzer(config_fuzzer SOURCES config/ConfigFuzzer.cpp LIBS jrxcore)
