# The map generator's support operations: collision sources, the shared
# random generator's renewal and the logical-type test (on the stand-in
# generator).
target_sources(vyxlib PRIVATE
  generator/CollisionSource.cpp
  generator/GeneratorSupport.cpp
)

vyx_add_test(vyxlib_generator_tests
  SOURCES tests/generator/GeneratorSupportTest.cpp
  LIBS vyxlib)
