#pragma once
// The map object tests' world: the battle of BattleFixture.h with a scene
// and a small map on its 8 x 8 grid (50 units a column):
//   ground    columns x 0..2 and the rest of column 3 (logical type 1)
//   door      column 3, rows 3..4: an open half (hit points 40) and a
//             closed half (25), both destructible, each with one model
//   building  columns 4..7 (type 3) with two storeys, the lower holding the
//             building's fields, and a destructible wall (100 hit points,
//             three damage models) along column 7, rows 0..7
// Each object's scene node has its box set; the fields name the scene node
// of the object they lie on. The tree is handed to the node information
// manager, which is initialised.
#include "TactGameLib/nodes/NodeInfoDestruct.h"
#include "TactGameLib/nodes/NodesInfoMng.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/tests/game/BattleFixture.h"

namespace nodestest {

class MapWorld : public battletest::Battle {
protected:
    void SetUp() override;
    // The scene, then the map: SetRoot and Init when `init`.
    void BuildMap(bool init = true);
    // A scene node under `parent` (the scene's root when null) spanning
    // `min`..`max`.
    jrx::SceneNode* AddSceneNode(jrx::SceneNode* parent, const jrx::SVec3& min, const jrx::SVec3& max);
    // An object of `kind` under `parent` at that level with a scene node
    // (under the parent's) spanning `min`..`max`.
    NodeInfo* AddObject(NodeInfo& parent, std::unique_ptr<NodeInfo> object, const jrx::SVec3& min,
                        const jrx::SVec3& max);
    // A destructible object with `stages` model children of its scene node.
    NodeInfoDestruct* AddDestructible(NodeInfo& parent, int32_t hp, int stages, const jrx::SVec3& min,
                                      const jrx::SVec3& max);
    static std::unique_ptr<NodeInfo> Plain(int32_t logInfo, int32_t level = 0, int32_t levelsCount = 1);
    NodesInfoMng& Nodes() { return *game->GetNodesInfoMng(); }
    Field& At(int x, int y);

    TactScene* scene = nullptr;
    std::unique_ptr<NodeInfo> tree;
    NodeInfo* ground = nullptr;
    NodeInfoDoor* door = nullptr;
    NodeInfoDestruct* openHalf = nullptr;
    NodeInfoDestruct* closedHalf = nullptr;
    NodeInfoBuilding* building = nullptr;
    NodeInfo* lowerStorey = nullptr;
    NodeInfo* upperStorey = nullptr;
    NodeInfoDestruct* wall = nullptr;
};

}  // namespace nodestest
