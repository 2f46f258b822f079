# The fractions: the planet's sides with their relations, wars, expansion
# and missions, the ten side kinds with their story, and diplomacy.
target_sources(stratgame PRIVATE
  fractions/Diplomacy.cpp
  fractions/Fraction.cpp
  fractions/FractionDiplomacy.cpp
  fractions/FractionFerals.cpp
  fractions/FractionHuman.cpp
  fractions/FractionLoadCheck.cpp
  fractions/FractionMissions.cpp
  fractions/FractionRobots.cpp
  fractions/Fractions.cpp
  fractions/FractionSkarnians.cpp
  fractions/FractionSupport.cpp
  fractions/FractionVeskaran.cpp
  fractions/FractionVorekan.cpp
  fractions/SideDistance.cpp
)

vyx_add_test(stratgame_fractions_tests
  SOURCES
    tests/StratGameFixture.cpp
    tests/geography/PlanetFixture.cpp
    tests/geography/SmallPlanet.cpp
    tests/fractions/FractionFixture.cpp
    tests/messages/QueuedMessages.cpp
    tests/fractions/DiplomacyTest.cpp
    tests/fractions/KindsTest.cpp
    tests/fractions/CampaignSoakTest.cpp
    tests/fractions/RelationsTest.cpp
  LIBS stratgame)

# The records of the sides, research, vehicles and manufacture on the small
# planet with the tables they index.
vyx_add_test(stratgame_expedition_records_tests
  SOURCES
    tests/StratGameFixture.cpp
    tests/geography/PlanetFixture.cpp
    tests/geography/SmallPlanet.cpp
    tests/game/ExpeditionTables.cpp
    tests/game/ExpeditionFixture.cpp
    tests/fractions/FractionRecordsTest.cpp
    tests/economy/EconomyRecordsTest.cpp
    tests/vehicles/VehicleRecordsTest.cpp
    tests/game/ExpeditionRoundTripTest.cpp
    tests/game/CampaignDigestTest.cpp
  LIBS stratgame)
