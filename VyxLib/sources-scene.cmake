# Game scene rendering: the game scene with its shared render targets and
# plain frame, the post-processing chains, vision modes, screen-space
# shadows, the tactical sky-box lighting and the star sky box, the node game
# record and factory, material remapping, the debug effect switch, the 3D
# interface materials, the selection highlight, scene objects and sprite
# models.
target_sources(vyxlib PRIVATE
  scene/DebugEffectSwitch.cpp
  scene/Gui3dMaterials.cpp
  scene/MapLightTweaks.cpp
  scene/NodeGameData.cpp
  scene/PostProcessMaterials.cpp
  scene/PostProcessing.cpp
  scene/RenderOptions.cpp
  scene/SceneColourSet.cpp
  scene/SceneMaterialRemap.cpp
  scene/SceneObject.cpp
  scene/SceneRenderTargets.cpp
  scene/ScreenShadows.cpp
  scene/SelectionHighlight.cpp
  scene/SkyBoxLighting.cpp
  scene/StarDome.cpp
  scene/StarSkyBox.cpp
  scene/VisionFrames.cpp
  scene/VisionModes.cpp
  scene/VyxUScene.cpp
  sprites/MeshBuildDesc.cpp
  sprites/SpriteModel.cpp
)

vyx_add_test(vyxlib_scene_gl_tests
  SOURCES
    tests/scene/GameSceneTest.cpp
    tests/scene/Gui3dMaterialsTest.cpp
    tests/scene/MaterialRemapTest.cpp
    tests/scene/PostProcessingTest.cpp
    tests/scene/SceneObjectTest.cpp
    tests/sprites/SpriteModelTest.cpp
  LIBS vyxlib
  LABELS gl
  DEFINITIONS VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs"
  DEPENDS content)

vyx_add_test(vyxlib_scene_tests SOURCES tests/scene/SceneModesTest.cpp LIBS vyxlib)
