# The draws of the game's random generators and the game's seed.
target_sources(vyxlib PRIVATE
  random/GameSeed.cpp
  random/StratRandom.cpp
)

vyx_add_test(vyxlib_random_tests
  SOURCES tests/random/StratRandomTest.cpp tests/random/GameSeedTest.cpp
  LIBS vyxlib)
