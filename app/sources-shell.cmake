# The game window manager, with the stand-ins of the game windows it drives
# until those exist.
target_sources(app PRIVATE
  shell/GameWndManager.cpp
)

vyx_add_test(app_shell_tests
  SOURCES tests/shell/GameWndManagerTest.cpp
  LIBS app)
target_compile_definitions(app_shell_tests PRIVATE VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs")
add_dependencies(app_shell_tests content)
