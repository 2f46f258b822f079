# The map generator: its records, the components and scene configuration
# readers, light profiles, camera limits and the choice of variants.
target_sources(vyxlib PRIVATE
  generator/CameraLimits.cpp
  generator/CollisionSource.cpp
  generator/Component.cpp
  generator/CollisionBuild.cpp
  generator/ComponentsConfigReader.cpp
  generator/Generator.cpp
  generator/GeneratorNode.cpp
  generator/GeneratorResources.cpp
  generator/GeneratorSupport.cpp
  generator/LightProfile.cpp
  generator/MapReadBudget.cpp
  generator/NodeCollisionTrees.cpp
  generator/OctreeSceneMeshes.cpp
  generator/PrebuiltScene.cpp
  generator/SceneBuild.cpp
  generator/SceneConfig.cpp
  generator/VariantChoice.cpp
)

vyx_add_test(vyxlib_generator_tests
  SOURCES
    tests/generator/ComponentsConfigTest.cpp
    tests/generator/GeneratorSupportTest.cpp
    tests/generator/LightProfileTest.cpp
    tests/generator/MapBudgetTest.cpp
    tests/generator/SceneConfigTest.cpp
    tests/generator/VariantChoiceTest.cpp
  LIBS vyxlib)

vyx_add_test(vyxlib_generator_gl_tests
  SOURCES
    tests/generator/CollisionBuildTest.cpp
    tests/generator/ComponentsModelTest.cpp
    tests/generator/PrebuiltSceneTest.cpp
    tests/generator/SceneBuildTest.cpp
  LIBS vyxlib
  LABELS gl
  DEFINITIONS VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs"
  DEPENDS content)
