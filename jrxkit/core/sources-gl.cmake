# OpenGL entry points, the extension list and the off-screen buffers that
# stand in for pixel buffers.
target_sources(jrxcore PRIVATE
  gl/GLEntryPoints.cpp
  gl/GLExtensions.cpp
  gl/OffscreenBuffer.cpp
)

vyx_add_test(jrxcore_gl_extension_tests
  SOURCES tests/gl/GLExtensionsTest.cpp
  LIBS jrxcore
  LABELS gl)
