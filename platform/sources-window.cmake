# The window half of the platform layer: SDL2 windows, OpenGL contexts,
# input translated into messages, display modes and gamma ramps.
find_package(SDL2 REQUIRED)
find_package(OpenGL REQUIRED)

target_sources(platform PRIVATE
  window/Clipboard.cpp
  window/Cursor.cpp
  window/CursorImage.cpp
  window/EventTranslation.cpp
  window/HiddenGLContext.cpp
  window/KeyboardHook.cpp
  window/MessageQueue.cpp
  window/VirtualKeys.cpp
  window/Window.cpp
)
target_link_libraries(platform PUBLIC SDL2::SDL2 OpenGL::GL)
# Cursor images may be PNG.
find_library(VYX_FREEIMAGE_LIBRARY freeimage REQUIRED)
target_link_libraries(platform PRIVATE ${VYX_FREEIMAGE_LIBRARY})

vyx_add_test(platform_window_tests
  SOURCES tests/window/CursorTest.cpp tests/window/CursorImageTest.cpp tests/window/MessageQueueTest.cpp
          tests/window/VirtualKeysTest.cpp tests/window/KeyboardHookTest.cpp
  LIBS platform ${VYX_FREEIMAGE_LIBRARY})
vyx_add_test(platform_window_gl_tests
  SOURCES tests/window/WindowTest.cpp
  LIBS platform
  LABELS gl)
