# The global file system of the program entry.
target_sources(app PRIVATE startup/InitVFS.cpp)

vyx_add_test(app_vfs_tests
  SOURCES tests/vfs/InitVFSTest.cpp
  LIBS app)
target_compile_definitions(app_vfs_tests PRIVATE VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs")
add_dependencies(app_vfs_tests content)
