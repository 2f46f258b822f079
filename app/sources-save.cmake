# The save games: the save list, the save manager with its archives and
# seals, the shared game state's entry "shared", the strategic root's entry
# "strat_game"; the tactical root's entry "tact_game" is the battle's own
# record.
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
target_link_libraries(app PUBLIC OpenSSL::Crypto)
target_sources(app PRIVATE
  save/EntryText.cpp
  save/RandomEntry.cpp
  save/SaveArchive.cpp
  save/SaveInfo.cpp
  save/SaveSeal.cpp
  save/SharedEntry.cpp
  save/VyxLoadSave.cpp
  save/VyxLoadSaveList.cpp
)

vyx_add_test(app_save_tests
  SOURCES
    tests/save/SaveListTest.cpp
    tests/save/SharedEntryTest.cpp
    tests/save/SharedCampaignTest.cpp
    tests/save/RecordFieldList.cpp
    tests/save/RecordFieldListTest.cpp
  LIBS app
  DEFINITIONS VYX_RECORD_FIELD_LIST="${CMAKE_CURRENT_SOURCE_DIR}/tests/save/SaveRecordFields.txt")

# Saving and loading running games over the packed content.
vyx_add_test(app_save_manager_tests
  SOURCES
    tests/save/SaveManagerTest.cpp
    tests/save/SaveSealTest.cpp
    tests/save/RecordFieldList.cpp
    tests/save/CampaignFieldsWorld.cpp
    tests/save/SavedGameFieldsTest.cpp
  LIBS app
  DEFINITIONS VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs"
    VYX_RECORD_FIELD_LIST="${CMAKE_CURRENT_SOURCE_DIR}/tests/save/SaveRecordFields.txt"
  DEPENDS content)

# A battle's save over the packed content, on the opening battle's map.
vyx_add_test(app_save_battle_fields_tests
  SOURCES
    tests/save/RecordFieldList.cpp
    tests/save/BattleFieldsWorld.cpp
    tests/save/SavedBattleFieldsGLTest.cpp
  LIBS app
  LABELS gl
  DEFINITIONS VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs"
    VYX_RECORD_FIELD_LIST="${CMAKE_CURRENT_SOURCE_DIR}/tests/save/SaveRecordFields.txt"
  DEPENDS content)
