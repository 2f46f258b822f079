# The game window manager, with the stand-ins of the game windows it drives
# until those exist.
target_sources(app PRIVATE
  shell/GameWndManager.cpp
)

vyx_add_test(app_shell_tests
  SOURCES tests/shell/GameWndManagerTest.cpp
  LIBS app
  DEFINITIONS VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs"
  DEPENDS content)
