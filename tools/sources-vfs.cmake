# The archive tool.
add_executable(vfs vfs/main.cpp)
target_link_libraries(vfs PRIVATE tvk)
vyx_warnings(vfs)

vyx_add_test(vfs_tool_tests
  SOURCES tests/vfs/VfsToolTest.cpp
  LIBS tvk
  DEFINITIONS VFS_TOOL="$<TARGET_FILE:vfs>"
  DEPENDS vfs)
