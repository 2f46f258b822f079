# The key-name table, the shortcut parser and formatter, the accelerator
# records.
target_sources(jrxgui PRIVATE
  keys/GUIAccelerator.cpp
  keys/KeyNames.cpp
)

vyx_add_test(jrxgui_key_tests
  SOURCES tests/KeyNamesTest.cpp tests/AcceleratorTest.cpp
  LIBS jrxgui)
