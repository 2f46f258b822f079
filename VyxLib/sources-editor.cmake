# The developers' menu: the condition mark-up of its items, their states
# and the handlers of its fixed items, and the option items.
target_sources(vyxlib PRIVATE
  editor/EditorMenuWnd.cpp
  editor/EditorMenuStates.cpp
  editor/MenuItemCondition.cpp
)

vyx_add_test(vyxlib_editor_tests
  SOURCES tests/editor/EditorMenuTest.cpp
  LIBS vyx_window_harness)
