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
