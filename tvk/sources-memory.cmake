# Allocation, buffer pools and pointer arrays.
target_sources(tvk PRIVATE
  memory/Alloc.cpp
  memory/BufferPool.cpp
)

vyx_add_test(tvk_memory_tests
  SOURCES tests/core/AllocTest.cpp tests/core/ArrayPtrTest.cpp
  LIBS tvk)
