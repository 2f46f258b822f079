# Byte streams over the file systems.
target_sources(tvk PRIVATE
  streams/InStream.cpp
  streams/OutStream.cpp
)

vyx_add_test(tvk_stream_tests
  SOURCES tests/vfs/StreamTest.cpp
  LIBS tvk)
