# The log manager, its entries and log types, and the log tree control.
target_sources(jrxgui PRIVATE
  log/GUITreeLog.cpp
  log/GUITreeLogMenu.cpp
  log/LogManager.cpp
  log/LogNode.cpp
  log/LogType.cpp
)

vyx_add_test(jrxgui_log_tests
  SOURCES tests/log/LogModelTest.cpp tests/log/TreeLogTest.cpp
  LIBS jrxgui)
