# The base: platforms and buildings, the construction queue, the wards and
# the work crews shared with research and manufacture.
target_sources(stratgame PRIVATE
  base/Base.cpp
  base/BaseConstruction.cpp
  base/BaseLoadCheck.cpp
  base/BaseMode.cpp
  base/BasePlat.cpp
  base/BasePlatBuilding.cpp
  base/BuildingTemplates.cpp
  base/WorkCrew.cpp
)

vyx_add_test(stratgame_economy_tests
  SOURCES
    tests/StratGameFixture.cpp
    tests/EconomyFixture.cpp
    tests/messages/QueuedMessages.cpp
    tests/base/BaseConstructionTest.cpp
    tests/base/BaseRecordsTest.cpp
    tests/base/BasePlacementTest.cpp
    tests/base/BaseSequenceTest.cpp
    tests/economy/ManufactureTest.cpp
    tests/economy/ResearchTest.cpp
    tests/economy/ResourcesTest.cpp
  LIBS stratgame)
