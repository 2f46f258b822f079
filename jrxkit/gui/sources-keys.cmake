# The key-name table and the shortcut parser.
target_sources(jrxgui PRIVATE
  keys/KeyNames.cpp
)

vyx_add_test(jrxgui_key_tests
  SOURCES tests/KeyNamesTest.cpp
  LIBS jrxgui)
