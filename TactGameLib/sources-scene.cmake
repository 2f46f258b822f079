# The battle's scene: show modes, frames, node helpers and the segment
# queries of the map's collision objects.
target_sources(tactgame PRIVATE
  scene/TactScene.cpp
  scene/TactSceneQueries.cpp
  scene/AfterShotFxPool.cpp
  scene/PlanMarkerPool.cpp
  scene/CutAwayWalls.cpp
)

vyx_add_test(tactgame_scene_gl_tests
  SOURCES
    tests/scene/FieldGridInputTest.cpp
    tests/scene/FieldOnSceneTest.cpp
    tests/scene/TactSceneTest.cpp
  LIBS tactgame
  LABELS gl
  DEFINITIONS VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs"
  DEPENDS content)
