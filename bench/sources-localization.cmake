# Looking texts up in a full localisation pack, against a plain hash map.
vyx_add_bench(localization_bench SOURCES localization/LookupBench.cpp LIBS jrxcore)
