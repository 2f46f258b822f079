# The control classes of the window files, the tooltip window and the tool
# window.
target_sources(jrxgui PRIVATE
  controls/GUIBarParts.cpp
  controls/GUIButton.cpp
  controls/GUIButtonFile.cpp
  controls/GUIButtonLook.cpp
  controls/GUICheckBox.cpp
  controls/GUICheckBoxLook.cpp
  controls/GUIComboBox.cpp
  controls/GUIControlClasses.cpp
  controls/GUIControlPanel.cpp
  controls/GUIDialogWnd.cpp
  controls/GUIDraggingEdge.cpp
  controls/GUIEdit.cpp
  controls/GUIEditFile.cpp
  controls/GUIEditKeys.cpp
  controls/GUIEditLook.cpp
  controls/GUIFloatEdit.cpp
  controls/GUIInputDlgWnd.cpp
  controls/GUIListBox.cpp
  controls/GUIMenu.cpp
  controls/GUIMenuFile.cpp
  controls/GUIMenuItem.cpp
  controls/GUIMenuItemLook.cpp
  controls/GUIMenuLayout.cpp
  controls/GUIProgressBar.cpp
  controls/GUIRadioButton.cpp
  controls/GUIScrollBar.cpp
  controls/GUIScrollBarFile.cpp
  controls/GUIScrollBarParts.cpp
  controls/GUIScrollPanel.cpp
  controls/GUISelectBox.cpp
  controls/GUIStackedBar.cpp
  controls/GUITabSheet.cpp
  controls/GUITerminal.cpp
  controls/GUITimerComponent.cpp
  controls/GUIToolControl.cpp
  controls/GUIToolControlCaption.cpp
  controls/GUIToolControlPlace.cpp
  controls/GUIToolTip.cpp
  controls/GUITrackBar.cpp
  controls/GUITrackBarFile.cpp
  controls/GUITrackBarLook.cpp
  controls/GUITextTreeView.cpp
  controls/GUITreeControl.cpp
  controls/GUITreeControlLook.cpp
  controls/GUITreeItem.cpp
  controls/GUITreeView.cpp
)

vyx_add_test(jrxgui_controls_tests
  SOURCES
    tests/controls/ControlFixture.cpp
    tests/controls/ButtonTest.cpp
    tests/controls/CheckBoxTest.cpp
    tests/controls/ControlFileTest.cpp
    tests/controls/TabSheetTest.cpp
  LIBS jrxgui)

vyx_add_test(jrxgui_tip_bar_timer_edge_tests
  SOURCES tests/controls/ToolTipTest.cpp tests/controls/BarTest.cpp tests/controls/TimerComponentTest.cpp
    tests/controls/DraggingEdgeTest.cpp tests/controls/BarEdgeTimerFileTest.cpp
  LIBS jrxgui)

vyx_add_test(jrxgui_edit_tests
  SOURCES tests/controls/ControlFixture.cpp tests/controls/EditTest.cpp
  LIBS jrxgui)

vyx_add_test(jrxgui_edit_mouse_tests
  SOURCES tests/controls/EditMouseTest.cpp
  LIBS jrxgui
  LABELS gl)

vyx_add_test(jrxgui_tool_control_tests
  SOURCES tests/controls/ToolControlTest.cpp
  LIBS jrxgui)

vyx_add_test(jrxgui_dialog_tests
  SOURCES tests/controls/DialogTest.cpp
  LIBS jrxgui)

vyx_add_test(jrxgui_input_dialog_tests
  SOURCES tests/controls/InputDialogTest.cpp
  LIBS jrxgui
  DEFINITIONS VYX_INPUT_DIALOG_FILE="${PROJECT_SOURCE_DIR}/content/Interface/Configs/Editor/InputDlgWnd.txt")

vyx_add_test(jrxgui_menu_tests
  SOURCES tests/controls/ControlFixture.cpp tests/controls/MenuTest.cpp
  LIBS jrxgui)

vyx_add_test(jrxgui_scroll_tests
  SOURCES tests/controls/ControlFixture.cpp tests/controls/ControlPanelTest.cpp tests/controls/ScrollBarTest.cpp
    tests/controls/ScrollPanelTest.cpp tests/controls/TrackBarTest.cpp
  LIBS jrxgui)

vyx_add_test(jrxgui_list_tests
  SOURCES tests/controls/ControlFixture.cpp tests/controls/ListBoxTest.cpp tests/controls/SelectBoxTest.cpp
    tests/controls/ComboBoxTest.cpp
  LIBS jrxgui)

vyx_add_test(jrxgui_tree_view_tests
  SOURCES tests/controls/ControlFixture.cpp tests/controls/TreeViewTest.cpp tests/controls/TreeControlTest.cpp
  LIBS jrxgui)
