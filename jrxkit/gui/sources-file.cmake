# Window files: the keyword table, reader and writer of windows and controls.
target_sources(jrxgui PRIVATE
  file/DefaultDialogText.cpp
  file/GUIControlFactory.cpp
  file/GUIKeywords.cpp
  file/GUIWndPropertyIO.cpp
  file/GUIWndRead.cpp
  file/GUIWndWrite.cpp
)

vyx_add_test(jrxgui_file_tests
  SOURCES tests/file/WindowFileTest.cpp tests/file/WindowLayerTest.cpp tests/file/TextTest.cpp
    tests/file/DefaultTextColourTest.cpp
  LIBS jrxgui)
