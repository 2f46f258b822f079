# Strings, wide and multi-language strings, text buffers and formatting.
target_sources(tvk PRIVATE
  strings/Formatter.cpp
  strings/HappyString.cpp
  strings/MLString.cpp
  strings/String.cpp
  strings/TextBuffer.cpp
  strings/TextOps.cpp
  strings/WString.cpp
)

vyx_add_test(tvk_string_tests
  SOURCES tests/core/HappyStringTest.cpp tests/core/StringTest.cpp
  LIBS tvk)
