# Memory statistics that every manager reports into.
target_sources(jrxcore PRIVATE
  memory/MemoryStats.cpp
)

vyx_add_test(jrxcore_memory_tests
  SOURCES tests/memory/MemoryStatsTest.cpp
  LIBS jrxcore)
