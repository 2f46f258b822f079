# Vertex arrays, the 2D canvas, materials applied to drawables, the main
# window and video textures.
target_sources(jrxcore PRIVATE
  draw/Canvas.cpp
  draw/VertexArrayManager.cpp
)

vyx_add_test(jrxcore_draw_tests
  SOURCES tests/draw/VertexArrayManagerTest.cpp tests/draw/CanvasTest.cpp
  LIBS jrxcore
  LABELS gl)
