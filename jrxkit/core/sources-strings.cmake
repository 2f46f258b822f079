# Small operations on standard strings and the base library's strings.
target_sources(jrxcore PRIVATE
  strings/StringUtils.cpp
)
vyx_add_test(jrxcore_string_tests
  SOURCES tests/strings/StringUtilsTest.cpp
  LIBS jrxcore)
