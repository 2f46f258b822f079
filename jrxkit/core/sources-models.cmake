# Models and particles: meshes with their buffers, drawing, geometry queries
# and MESH format, keyframe animations, skeletons with their bones and the
# SKELETON format, bone links, the material-list manager of dummy models,
# models with their helpers and MODEL format, and the model manager.
target_sources(jrxcore PRIVATE
  models/Animation.cpp
  models/BasicModel.cpp
  models/BasicSkeleton.cpp
  models/Bone.cpp
  models/DummyMaterialManager.cpp
  models/DummyModel.cpp
  models/Helper.cpp
  models/LinkInfo.cpp
  models/MeshAnim.cpp
  models/MeshBase.cpp
  models/MeshDraw.cpp
  models/MeshFormat.cpp
  models/MeshManager.cpp
  models/MeshSlotIndex.cpp
  models/MeshGeometry.cpp
  models/MeshKeywords.cpp
  models/MeshServices.cpp
  models/Model.cpp
  models/ModelFormat.cpp
  models/ModelManager.cpp
  models/SkeletonManager.cpp
)
# The skinning loop's square roots vectorise only without errno from the
# maths functions; nothing in the file reads errno.
set_source_files_properties(models/MeshAnim.cpp PROPERTIES COMPILE_OPTIONS "-fno-math-errno")

vyx_add_test(models_gl_tests
  SOURCES tests/models/DummyMaterialManagerTest.cpp tests/models/MeshAnimDrawTest.cpp tests/models/MeshDrawTest.cpp
          tests/models/MeshTestSupport.cpp
  LIBS jrxcore
  LABELS gl
  DEFINITIONS VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs"
  DEPENDS content)

vyx_add_test(models_tests
  SOURCES tests/models/AnimationTest.cpp tests/models/MeshBaseTest.cpp tests/models/MeshFormatTest.cpp
          tests/models/MeshGeometryTest.cpp tests/models/MeshTestSupport.cpp tests/models/SkeletonTest.cpp
          tests/models/LinkInfoTest.cpp tests/models/ManagerTest.cpp
          tests/models/ModelTest.cpp tests/models/ModelManagerTest.cpp tests/models/MeshAnimTest.cpp
  LIBS jrxcore
  DEFINITIONS VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs"
  DEPENDS content)
