# Mouse cursors: ".cur" and ".ani" files, the cursor manager and its
# animation on the independent timer.
target_sources(jrxgui PRIVATE
  cursor/Cursor.cpp
  cursor/CursorFile.cpp
  cursor/SoftCursor.cpp
)

vyx_add_test(jrxgui_cursor_tests
  SOURCES tests/cursor/CursorFileTest.cpp tests/cursor/CursorTest.cpp
  LIBS jrxgui
  DEFINITIONS VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs"
  DEPENDS content)
