# Memory statistics that every manager reports into, and the heap of blocks
# made and walked in order (meshes).
target_sources(jrxcore PRIVATE
  memory/MemoryStats.cpp
  memory/RegionHeap.cpp
)

vyx_add_test(jrxcore_memory_tests
  SOURCES tests/memory/MemoryStatsTest.cpp tests/memory/RegionHeapTest.cpp
  LIBS jrxcore)
