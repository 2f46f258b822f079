# Vertex arrays, the 2D canvas and materials applied to drawables.
target_sources(jrxcore PRIVATE
  draw/BasicMaterialManager.cpp
  draw/Canvas.cpp
  draw/MaterialState.cpp
  draw/VertexArrayManager.cpp
)

vyx_add_test(jrxcore_draw_tests
  SOURCES tests/draw/VertexArrayManagerTest.cpp tests/draw/CanvasTest.cpp
          tests/draw/MaterialInterfaceTest.cpp
  LIBS jrxcore
  LABELS gl)
