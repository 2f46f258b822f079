# The archive tool.
add_executable(vfs vfs/main.cpp)
target_link_libraries(vfs PRIVATE tvk)
vyx_warnings(vfs)

vyx_add_test(vfs_tool_tests
  SOURCES tests/vfs/VfsToolTest.cpp
  LIBS tvk)
target_compile_definitions(vfs_tool_tests PRIVATE VFS_TOOL="$<TARGET_FILE:vfs>")
add_dependencies(vfs_tool_tests vfs)
