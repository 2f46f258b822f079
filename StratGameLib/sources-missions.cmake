# Strategic missions: the mission list with its countdowns and marks, the
# battle's preparation and outcome, the aqueduct and the hostility cycle.
target_sources(stratgame PRIVATE
  missions/Aquaduct.cpp
  missions/Hostility.cpp
  missions/MissionCountdown.cpp
  missions/MissionList.cpp
  missions/MissionListRecord.cpp
  missions/MissionLoadCheck.cpp
  missions/MissionOutcome.cpp
  missions/MissionPrepare.cpp
  missions/MissionTypes.cpp
  missions/SanctionTable.cpp
)

vyx_add_test(stratgame_missions_tests
  SOURCES
    tests/StratGameFixture.cpp
    tests/geography/PlanetFixture.cpp
    tests/geography/SmallPlanet.cpp
    tests/missions/MissionFixture.cpp
    tests/messages/QueuedMessages.cpp
    tests/missions/AquaductTest.cpp
    tests/missions/HostilityTest.cpp
    tests/missions/MissionListTest.cpp
    tests/missions/MissionRecordsTest.cpp
    tests/missions/MissionOutcomeTest.cpp
    tests/missions/MissionPrepareTest.cpp
  LIBS stratgame)
