# Scene graph: scene nodes, the scene root with culling and render queues,
# the cameras and the rigid-body world shell.
find_package(PkgConfig REQUIRED)
pkg_check_modules(ODE REQUIRED IMPORTED_TARGET ode)
target_sources(jrxcore PRIVATE
  scene/CameraHost.cpp
  scene/CollisionTree.cpp
  scene/ControllableCamera.cpp
  scene/DynamicLightList.cpp
  scene/FpfCamera.cpp
  scene/FrustumSupplier.cpp
  scene/Light.cpp
  scene/LightData.cpp
  scene/LightingHandles.cpp
  scene/LightMap3D.cpp
  scene/ODEPhysics.cpp
  scene/ODESceneGeometry.cpp
  scene/OptimizedMesh.cpp
  scene/RenderQueue.cpp
  scene/SceneAnimatedNode.cpp
  scene/SceneCamera.cpp
  scene/SceneCameraFile.cpp
  scene/SceneCull.cpp
  scene/SceneDraw.cpp
  scene/SceneFile.cpp
  scene/SceneFileCameras.cpp
  scene/SceneFileLinks.cpp
  scene/SceneFileMaterials.cpp
  scene/SceneFileOptimized.cpp
  scene/SceneLighting.cpp
  scene/SceneLightNode.cpp
  scene/SceneModelLeaf.cpp
  scene/SceneModelNode.cpp
  scene/SceneNode.cpp
  scene/SceneNodeCollision.cpp
  scene/SceneParticleNode.cpp
  scene/SceneNodeFile.cpp
  scene/SceneNodeStates.cpp
  scene/SceneOptimized.cpp
  scene/ScenePaths.cpp
  scene/ScenePicking.cpp
  scene/SceneServices.cpp
  scene/SceneStatistics.cpp
  scene/SceneUnitNode.cpp
  scene/SceneUpdate.cpp
  scene/UScene.cpp
)
target_link_libraries(jrxcore PUBLIC PkgConfig::ODE OpenGL::GLU)

vyx_add_test(scene_tests
  SOURCES
    tests/scene/CameraFileTest.cpp
    tests/scene/CollisionNodeTest.cpp
    tests/scene/ControllableCameraTest.cpp
    tests/scene/FpfCameraTest.cpp
    tests/scene/LightTest.cpp
    tests/scene/MeshLeafTest.cpp
    tests/scene/ModelNodeTest.cpp
    tests/scene/NodeFileTest.cpp
    tests/scene/PickingTest.cpp
    tests/scene/RigidBodyWorldTest.cpp
    tests/scene/SceneFileTest.cpp
    tests/scene/SceneNodeTest.cpp
    tests/scene/SceneStatisticsTest.cpp
    tests/scene/SceneUpdateTest.cpp
    tests/scene/USceneTest.cpp
  LIBS jrxcore)
vyx_add_test(scene_lighting_tests
  SOURCES tests/scene/DynamicLightTest.cpp tests/scene/LightingTest.cpp
  LIBS jrxcore
  DEFINITIONS VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs"
  DEPENDS content)
vyx_add_test(scene_gl_tests
  SOURCES tests/scene/CullTest.cpp tests/scene/RenderLayersTest.cpp tests/scene/SceneFrameTest.cpp
  LIBS jrxcore
  LABELS gl)
vyx_add_test(scene_lighting_gl_tests
  SOURCES tests/scene/LitLeafTest.cpp
  LIBS jrxcore
  LABELS gl
  DEFINITIONS VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs"
  DEPENDS content)
vyx_add_test(scene_effect_node_tests
  SOURCES tests/scene/EffectNodeTest.cpp
  LIBS jrxcore)
