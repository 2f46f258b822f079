# The campaign's shared state: the game clock with its calendars, the story
# entities, the event logs of both layers and the game sound sets.
target_sources(vyxlib PRIVATE
  time/TimeAndDate.cpp
  log/LogEventType.cpp
  log/LogEvent.cpp
  log/Logger.cpp
  sound/SoundSet.cpp
  story/EntityManager.cpp
  missions/Mission.cpp
  texts/CommonTextLines.cpp
)

vyx_add_test(vyxlib_campaign_tests
  SOURCES
    tests/time/TimeAndDateTest.cpp
    tests/log/LoggerTest.cpp
    tests/sound/SoundSetTest.cpp
    tests/story/EntityManagerTest.cpp
    tests/story/ShippedCampaignContentTest.cpp
    tests/missions/MissionTest.cpp
    tests/texts/ShippedCommonTextsTest.cpp
  LIBS vyxlib
  DEFINITIONS VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs"
    VYX_LOCALIZATION_PACK="${CMAKE_BINARY_DIR}/Localization/LocalizationPack.vfs"
  DEPENDS content localization_pack)

vyx_add_test(vyxlib_sound_set_audio_tests
  SOURCES tests/sound/SoundSetAudioTest.cpp
  LIBS vyxlib
  LABELS audio)
