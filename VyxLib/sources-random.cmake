# The draws of the game's random generators.
target_sources(vyxlib PRIVATE
  random/StratRandom.cpp
)

vyx_add_test(vyxlib_random_tests
  SOURCES tests/random/StratRandomTest.cpp
  LIBS vyxlib)
