# The window manager of the shared layer, and the stand-ins of the game's
# dialogs and tooltip it creates until the game windows exist.
target_sources(vyxlib PRIVATE
  shell/VyxBasicWndManager.cpp
  shell/WindowPlacement.cpp
)

vyx_add_test(vyxlib_shell_tests
  SOURCES tests/shell/BasicWndManagerTest.cpp
  LIBS vyxlib
  DEFINITIONS VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs"
  DEPENDS content)
