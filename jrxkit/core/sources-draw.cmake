# Vertex arrays, the 2D canvas, materials applied to drawables, the main
# window and video textures.
target_sources(jrxcore PRIVATE
  draw/BasicMaterialManager.cpp
  draw/Canvas.cpp
  draw/MaterialState.cpp
  draw/VertexArrayManager.cpp
  desktop/DesktopWnd.cpp
  services/DrawServices.cpp
  services/Model.cpp
  services/ModelManager.cpp
  services/ParticleManager.cpp
  services/StandInTrace.cpp
  video/YuvConversion.cpp
  video/YuvRowsSse2.cpp
)

vyx_add_test(jrxcore_draw_tests
  SOURCES tests/draw/VertexArrayManagerTest.cpp tests/draw/CanvasTest.cpp
          tests/draw/MaterialInterfaceTest.cpp tests/draw/DesktopWndTest.cpp
          tests/draw/DesktopServicesTest.cpp
  LIBS jrxcore
  LABELS gl)

vyx_add_test(jrxcore_video_tests
  SOURCES tests/draw/YuvConversionTest.cpp
  LIBS jrxcore)
