# The system console window of the developer console.
target_sources(jrxgui PRIVATE
  console/GUIConsoleWnd.cpp
)

vyx_add_test(jrxgui_console_tests
  SOURCES tests/controls/ControlFixture.cpp tests/controls/TerminalTest.cpp tests/controls/ConsoleWndTest.cpp
  LIBS jrxgui
  DEFINITIONS VYX_CONSOLE_FILE="${PROJECT_SOURCE_DIR}/content/Interface/Configs/System/ApplicationConsoleWnd.txt")
