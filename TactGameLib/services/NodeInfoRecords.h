#pragma once
// Stand-in for the record serializers of the map objects (tactical save
// serializers: "Tactical records II and the tactical save root: mines,
// ground items, building nodes", which replaces this header): the NodeInfo
// records with their kinds' keys, their sounds and their children, as a
// prebuilt map's map-object file stores them.
//
//   NodeInfo RECORD                (NodeInfoBuilding, NodeInfoInner,
//     name STR, slotName STR,       NodeInfoDestruct, NodeInfoDoor by kind)
//     nodeId INT, sizeX..sizeZ FLT, positionX..positionZ FLT,
//     level INT, levelsCount INT, furniture BOOL, logInfo INT,
//     sounds INT n, then n SSoundInfo records (fileName STR, pos x y z,
//       volume FLT, refDistance FLT, maxDistance FLT),
//     the kind's keys (building currentLevel; interior
//       pathToLightsConfigFile; door areaIndex; destructible sturdiness, hp,
//       hpMax, isDestroyedNow, activeModel ARRAY of model ids, hasDestruct,
//       effectsPath ARRAY, activeModel INT, destructibleByPlayer, marked),
//     childNum INT n, then per child childType INT and its record under
//       ChildGeneral, ChildBuilding, ChildInner, ChildDamaged or ChildDoor
//   END_OF_NodeInfo
//
// A child of an unknown type is skipped. Scene nodes are stored as stream
// ids (sceneNodeId and the destructible's id members). Every record read
// gets AfterLoad. Main thread only.
#include <memory>
#include <string>

#include "TactGameLib/nodes/NodeInfo.h"

namespace jrx {
class CMDSArchive;
}

// Counts beyond these fail a record (-1): no map has more.
constexpr int kMaxNodeChildren = 65536;
constexpr int kMaxNodeSounds = 1024;
// A record with a level or level count outside 0..this, or negative hit
// points, fails (-1).
constexpr int32_t kMaxNodeLevel = 1024;

// Reads (flags with load) or writes the record of `node`; the archive's
// results (MDSArchive.h).
int SerializeNodeInfo(NodeInfo& node, int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName);
// The tree of a map-object file; null, with a log line naming the file,
// when it cannot be opened or a record fails.
std::unique_ptr<NodeInfo> LoadMapObjectFile(const std::string& fileName);
