vyx_add_bench(config_lookup_bench
  SOURCES config/ConfigLookupBench.cpp
  LIBS jrxcore)
