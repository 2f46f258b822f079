# The GUI timer records, the clipboard and the frame grabber.
find_library(VYX_FREEIMAGE_LIBRARY freeimage REQUIRED)
target_sources(jrxgui PRIVATE
  system/Clipboard.cpp
  system/FrameGrabber.cpp
  system/InputRecording.cpp
  system/GUITimer.cpp
)
target_link_libraries(jrxgui PRIVATE ${VYX_FREEIMAGE_LIBRARY})

vyx_add_test(jrxgui_system_tests
  SOURCES tests/GUITimerTest.cpp tests/ClipboardTest.cpp tests/InputRecordingTest.cpp
  LIBS jrxgui)
vyx_add_test(jrxgui_system_gl_tests
  SOURCES tests/ClipboardDisplayTest.cpp tests/FrameGrabberTest.cpp
  LIBS jrxgui ${VYX_FREEIMAGE_LIBRARY}
  LABELS gl)
