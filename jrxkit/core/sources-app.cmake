# The application object, the window classes and the OpenGL window with its
# extension loading; the stand-ins for services of later subsystems live in
# services/.
target_sources(jrxcore PRIVATE
  gl/GLEntryPoints.cpp
  gl/GLExtensions.cpp
)

vyx_add_test(jrxcore_gl_extension_tests
  SOURCES tests/gl/GLExtensionsTest.cpp
  LIBS jrxcore
  LABELS gl)

target_sources(jrxcore PRIVATE
  app/BasicApp.cpp
  app/BasicOglWnd.cpp
  app/BasicWnd.cpp
  app/ResourceManagers.cpp
  app/WindowProc.cpp
  gl/OffscreenBuffer.cpp
  services/GUIWndManager.cpp
)

find_library(VYX_FREEIMAGE_LIBRARY freeimage REQUIRED)
target_link_libraries(jrxcore PRIVATE ${VYX_FREEIMAGE_LIBRARY})

vyx_add_test(jrxcore_app_tests
  SOURCES tests/app/BasicAppTest.cpp
  LIBS jrxcore
  LABELS gl)
