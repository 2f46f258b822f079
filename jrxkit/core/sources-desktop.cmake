# The desktop window that carries the GUI, with its screenshots, and the
# ways to the main window's sound engine and text overlay.
target_sources(jrxcore PRIVATE
  desktop/DesktopWnd.cpp
  desktop/MainSoundEngine.cpp
  desktop/MainTextOverlay.cpp
  desktop/ScreenshotName.cpp
)

find_library(VYX_FREEIMAGE_LIBRARY freeimage REQUIRED)
target_link_libraries(jrxcore PRIVATE ${VYX_FREEIMAGE_LIBRARY})

vyx_add_test(jrxcore_desktop_tests
  SOURCES tests/draw/DesktopWndTest.cpp tests/draw/DesktopServicesTest.cpp
  LIBS jrxcore
  LABELS gl)

vyx_add_test(jrxcore_screenshot_name_tests
  SOURCES tests/draw/ScreenshotNameTest.cpp
  LIBS jrxcore)
