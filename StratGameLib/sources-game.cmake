# The strategic game object with its clock and tick, the accessors of its
# members, the helpers around it and what it asks of the program.
target_sources(stratgame PRIVATE
  game/CampaignDigest.cpp
  game/StratAccessors.cpp
  game/StratClock.cpp
  game/StratGame.cpp
  game/StratHelpers.cpp
  game/StratMessageBoxes.cpp
  game/StratShell.cpp
)

vyx_add_test(stratgame_game_tests
  SOURCES
    tests/StratGameFixture.cpp
    tests/game/StratClockTest.cpp
    tests/game/StratGameTest.cpp
    tests/game/StratHelpersTest.cpp
    tests/game/StratRootTest.cpp
  LIBS stratgame
  DEFINITIONS VYX_LOCALIZATION_PACK="${CMAKE_BINARY_DIR}/Localization/LocalizationPack.vfs"
    VYX_SCRIPT_VALUE_SEEDS="${CMAKE_SOURCE_DIR}/fuzz/seeds/stratgame_script_values_fuzzer"
  DEPENDS localization_pack)

# The records of the game's small members on the small planet.
vyx_add_test(stratgame_member_records_tests
  SOURCES
    tests/StratGameFixture.cpp
    tests/geography/PlanetFixture.cpp
    tests/geography/SmallPlanet.cpp
    tests/game/MemberRecordsTest.cpp
  LIBS stratgame)

# The strategic content of the packed archive: its names, its scripts and a
# campaign on it, whole and with each strategic file damaged.
vyx_add_test(stratgame_content_tests
  SOURCES
    tests/game/StratContentFixture.cpp
    tests/game/StratContentTest.cpp
    tests/game/CampaignCourseTest.cpp
    tests/game/FirstSquadKitTest.cpp
  LIBS stratgame
  DEFINITIONS VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs"
  DEPENDS content)

# The strategic game's message boxes and its people's and technologies'
# names against the shipped texts.
vyx_add_test(stratgame_shipped_texts_tests
  SOURCES
    tests/game/StratMessageBoxesTest.cpp
    tests/people/ShippedPeopleTextsTest.cpp
  LIBS stratgame
  DEFINITIONS VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs"
    VYX_LOCALIZATION_PACK="${CMAKE_BINARY_DIR}/Localization/LocalizationPack.vfs"
  DEPENDS content localization_pack)
