# The game database: its holder object, the load sequence, the table
# accessors, the table files and the records specified with them.
target_sources(vyxlib PRIVATE
  database/BuildingList.cpp
  database/BuildingRecords.cpp
  database/CharacterRecords.cpp
  database/CheckedFormat.cpp
  database/ConstantList.cpp
  database/DatabaseRandom.cpp
  database/DiplomacyOffer.cpp
  database/DiplomacyRecords.cpp
  database/DiplomacyTables.cpp
  database/EffectRecords.cpp
  database/EnemyUnitRecords.cpp
  database/EntityList.cpp
  database/EnumerationNames.cpp
  database/EventRecords.cpp
  database/ExperienceLevelList.cpp
  database/GameConstants.cpp
  database/GlobeRecords.cpp
  database/ItemSubRecords.cpp
  database/ItemTableRecords.cpp
  database/ItemTemplate.cpp
  database/LinkPasses.cpp
  database/MapRecords.cpp
  database/MiscellaneousTextList.cpp
  database/MissionTables.cpp
  database/MovementTypeList.cpp
  database/NestedRecords.cpp
  database/PGraphicList.cpp
  database/ParticleEffectKind.cpp
  database/RecordText.cpp
  database/SharedData.cpp
  database/SituationSoundTable.cpp
  database/SourceTables.cpp
  database/StationList.cpp
  database/StratTutorialState.cpp
  database/StrategicRecords.cpp
  database/Subrace.cpp
  database/SubraceArmour.cpp
  database/TableAccessors.cpp
  database/TerritorySlotTemplateList.cpp
  database/TerritorySlots.cpp
  database/TextFormat.cpp
  database/TutorialManager.cpp
  database/TutorialWindowList.cpp
  database/TypeListRecords.cpp
  database/UnitLookupTables.cpp
  database/UnitRecords.cpp
  database/UnitTables.cpp
  database/Vehicle.cpp
  database/WeaponAmmo.cpp
)

vyx_add_test(vyxlib_database_tests
  SOURCES
    tests/database/SharedDataTest.cpp
    tests/database/TableFileTest.cpp
    tests/database/WeaponAmmoTest.cpp
    tests/database/SubraceTest.cpp
    tests/database/RecordConformanceTest.cpp
    tests/database/LoadSequenceTest.cpp
    tests/database/NestedRecordTest.cpp
    tests/database/RecordOwnershipTest.cpp
    tests/database/ConstantTableTest.cpp
    tests/database/NamedGraphicsTest.cpp
    tests/database/ItemTableRecordTest.cpp
    tests/database/ItemTemplateTest.cpp
    tests/database/ItemLogicTest.cpp
    tests/database/EffectRecordTest.cpp
    tests/database/TypeListTest.cpp
    tests/database/UnitTableTest.cpp
    tests/database/SituationSoundTableTest.cpp
    tests/database/StrategicRecordTest.cpp
    tests/database/DiplomacyRecordTest.cpp
    tests/database/StrategicTableTest.cpp
    tests/database/MapEventRecordTest.cpp
    tests/database/UnitRecordTest.cpp
    tests/database/CharacterRecordTest.cpp
    tests/database/ItemPartTest.cpp
    tests/database/RecordRoundTripTest.cpp
    tests/database/TutorialTest.cpp
    tests/database/StoryTableTest.cpp
    tests/database/StationTableTest.cpp
    tests/database/LinkPassTest.cpp
  LIBS vyxlib)

# The project's own content, loaded from the packed archive with its texts.
vyx_add_test(vyxlib_database_content_tests
  SOURCES
    tests/database/ContentTest.cpp
    tests/database/TutorialContentTest.cpp
  LIBS vyxlib
  DEFINITIONS VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs"
    VYX_LOCALIZATION_PACK="${CMAKE_BINARY_DIR}/Localization/LocalizationPack.vfs"
    VYX_SCRIPT_DIR="${CMAKE_SOURCE_DIR}/content/Game/Scripts"
  DEPENDS content localization_pack)

# The work sounds of the buildings need a started sound engine.
vyx_add_test(vyxlib_database_audio_tests
  SOURCES
    tests/database/BuildingSoundTest.cpp
  LIBS vyxlib
  LABELS audio)
