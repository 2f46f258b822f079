# The control classes of the window files: buttons, check boxes and radio
# groups, tab sheets, tool windows and the others.
target_sources(jrxgui PRIVATE
  controls/GUIButton.cpp
  controls/GUIButtonFile.cpp
  controls/GUIButtonLook.cpp
  controls/GUICheckBox.cpp
  controls/GUICheckBoxLook.cpp
  controls/GUIControlClasses.cpp
  controls/GUIRadioButton.cpp
  controls/GUITabSheet.cpp
  controls/GUIToolControl.cpp
  controls/GUIToolControlCaption.cpp
  controls/GUIToolControlPlace.cpp
)

vyx_add_test(jrxgui_controls_tests
  SOURCES
    tests/controls/ControlFixture.cpp
    tests/controls/ButtonTest.cpp
    tests/controls/CheckBoxTest.cpp
    tests/controls/ControlFileTest.cpp
    tests/controls/TabSheetTest.cpp
  LIBS jrxgui)

vyx_add_test(jrxgui_tool_control_tests
  SOURCES tests/controls/ToolControlTest.cpp
  LIBS jrxgui)
