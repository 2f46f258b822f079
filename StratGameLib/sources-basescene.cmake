# The base's 3D scene: platforms, buildings, cupolas, picking and the
# placement preview.
target_sources(stratgame PRIVATE
  basescene/BaseScene.cpp
  basescene/BaseSceneHelpers.cpp
  basescene/BaseSceneHighlight.cpp
  basescene/BaseScenePlat.cpp
)

vyx_add_test(stratgame_basescene_gl_tests
  SOURCES
    tests/StratGameFixture.cpp
    tests/EconomyFixture.cpp
    tests/messages/QueuedMessages.cpp
    tests/basescene/BaseSceneFixture.cpp
    tests/basescene/BaseSceneContentTest.cpp
    tests/basescene/BaseSceneSequenceTest.cpp
    tests/basescene/BaseSceneTest.cpp
  LIBS stratgame
  LABELS gl
  DEFINITIONS VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs"
  DEPENDS content)
