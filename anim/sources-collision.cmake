# Collision structures of the physics scene: contact queries and shapes, BSP
# trees with edges, the octree with its nodes and terrain, the physics scene,
# and the contacts of capsule bones with the level geometry.
target_sources(anim PRIVATE
  collision/BoneContacts.cpp
  collision/BSPTreeWithEdges.cpp
  collision/ContactQuery.cpp
  collision/GeomInfo.cpp
  collision/OctalTree.cpp
  collision/OctreeBuild.cpp
  collision/OctreeFormat.cpp
  collision/OctreeQueries.cpp
  collision/OctreeTerrain.cpp
  collision/PhysicsScene.cpp
)

vyx_add_test(anim_collision_tests
  SOURCES
    tests/collision/BoneContactsTest.cpp
    tests/collision/BSPTreeWithEdgesTest.cpp
    tests/collision/ContactQueryTest.cpp
    tests/collision/OctreeTest.cpp
    tests/collision/PhysicsSceneTest.cpp
  LIBS anim)
vyx_add_test(anim_collision_gl_tests
  SOURCES tests/collision/CollisionDebugDrawTest.cpp tests/collision/OctreeSceneTest.cpp
  LIBS anim
  LABELS gl)
