# The globe view: the globe scene with its mesh and materials, the geosphere
# with its camera controller, the strategic cameras and the ribbons that
# draw borders and the aqueduct.
target_sources(stratgame PRIVATE
  globe/Geosphere.cpp
  globe/GeosphereController.cpp
  globe/GeosphereScene.cpp
  globe/GlobeMaterials.cpp
  globe/GlobeMesh.cpp
  globe/GlobeRibbon.cpp
  globe/StratCameras.cpp
)

vyx_add_test(stratgame_globe_tests
  SOURCES
    tests/StratGameFixture.cpp
    tests/globe/GeosphereControllerTest.cpp
    tests/globe/GlobeRibbonTest.cpp
    tests/globe/GlobeSceneTest.cpp
    tests/globe/StratCamerasTest.cpp
  LIBS stratgame)

# The globe of the packed content drawn in a hidden window.
vyx_add_test(stratgame_globe_gl_tests
  SOURCES
    tests/globe/GlobeSceneGLTest.cpp
  LIBS stratgame
  LABELS gl
  DEFINITIONS VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs"
  DEPENDS content)
