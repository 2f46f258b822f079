# The save games' entries: the shared game state's entry "shared".
target_sources(app PRIVATE
  save/SharedEntry.cpp
)

vyx_add_test(app_save_tests
  SOURCES
    tests/save/SharedEntryTest.cpp
    tests/save/SharedCampaignTest.cpp
  LIBS app)
