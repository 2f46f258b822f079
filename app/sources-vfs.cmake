# The global file system of the program entry.
target_sources(app PRIVATE startup/InitVFS.cpp)

vyx_add_test(app_vfs_tests
  SOURCES tests/vfs/InitVFSTest.cpp
  LIBS app
  DEFINITIONS VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs"
  DEPENDS content)
