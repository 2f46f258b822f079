# The control classes: tool windows.
target_sources(jrxgui PRIVATE
  controls/GUIToolControl.cpp
  controls/GUIToolControlCaption.cpp
  controls/GUIToolControlPlace.cpp
)

vyx_add_test(jrxgui_tool_control_tests
  SOURCES tests/controls/ToolControlTest.cpp
  LIBS jrxgui)
