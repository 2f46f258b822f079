# Class records, locks and the random generators.
target_sources(tvk PRIVATE
  object/Object.cpp
  object/RandomR250.cpp
)

vyx_add_test(tvk_object_tests
  SOURCES tests/core/ObjectTest.cpp
  LIBS tvk)
