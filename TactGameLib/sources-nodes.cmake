# The battle's map objects: the tree of node information made from the map
# generator, the node information manager with building levels and damage,
# the doors, and the logic node graph of regions and passages.
target_sources(tactgame PRIVATE
  nodes/Door.cpp
  nodes/DoorMng.cpp
  nodes/DoorRecords.cpp
  nodes/LogicNode.cpp
  nodes/LogicNodeTree.cpp
  nodes/MapObjectBuilder.cpp
  nodes/NodeInfo.cpp
  nodes/NodeInfoDebugDraw.cpp
  nodes/NodeInfoDestruct.cpp
  nodes/NodeInfoRecords.cpp
  nodes/NodeInfoSounds.cpp
  nodes/NodesInfoDamage.cpp
  nodes/NodesInfoMng.cpp
  nodes/Passage.cpp
)

vyx_add_test(tactgame_nodes_tests
  SOURCES
    tests/nodes/MapObjectBuilderTest.cpp
    tests/nodes/NodeInfoRecordsTest.cpp
    tests/nodes/NodeInfoTest.cpp
  LIBS tactgame)

# The managers' tests build a scene, which needs a GL context.
vyx_add_test(tactgame_nodes_gl_tests
  SOURCES
    tests/game/BattleFixture.cpp
    tests/nodes/DoorTest.cpp
    tests/nodes/LogicNodeTreeTest.cpp
    tests/nodes/MapFixture.cpp
    tests/nodes/NodesInfoMngTest.cpp
    tests/units/RecordText.cpp
    tests/units/TargetRecordTest.cpp
    tests/units/UnitsInNodesTest.cpp
  LIBS tactgame
  LABELS gl)

vyx_add_test(tactgame_nodes_audio_tests
  SOURCES tests/nodes/NodeInfoSoundAudioTest.cpp
  LIBS tactgame
  LABELS audio)
