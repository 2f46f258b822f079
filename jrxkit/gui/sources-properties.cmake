# Named, typed properties of windows and controls.
target_sources(jrxgui PRIVATE
  properties/GUIControlProperties.cpp
  properties/GUIPropertyDesc.cpp
  properties/GUIWndProperties.cpp
)

vyx_add_test(jrxgui_property_tests
  SOURCES tests/PropertiesTest.cpp
  LIBS jrxgui)
