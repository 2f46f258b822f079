# The game options, the personal option and key-mapping files and the
# key-mapping table (the basic window manager owns them).
target_sources(vyxlib PRIVATE
  options/GameOptions.cpp
  options/GraphicsOptions.cpp
  options/KeyMappingTable.cpp
  options/LayerOptions.cpp
  options/PersonalFiles.cpp
  options/WholeFileWriter.cpp
)

vyx_add_test(vyxlib_options_tests
  SOURCES
    tests/options/GameOptionsTest.cpp
    tests/options/KeyMappingTableTest.cpp
    tests/options/PersonalFilesTest.cpp
  LIBS vyxlib
  DEFINITIONS VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs"
  DEPENDS content)
