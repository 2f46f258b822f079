#pragma once
// CBaseScenePlat: the nodes of one base platform in the base scene: the
// platform node "Plat" at the platform's anchor with the picking grid and
// the pedestal below it, the eight cupola-wall nodes of an inner platform
// (a lower and, while the roofs are shown, an upper part per side), one
// entry per building record of the platform (null for a removed building
// or one that shows nothing, so that later buildings keep their offsets)
// and one pipe node per aqueduct building. A platform without an anchor
// (the corners, or one the anchor model lacks) and a disabled platform get
// no nodes. All nodes belong to the owning scene. Main thread only.
#include <vector>

#include "jrxkit/core/math/Vector.h"

class CBasePlat;
class CBaseScene;

namespace jrx {
class SceneNode;
}

class CBaseScenePlat {
public:
    static constexpr int kSides = 4;
    // Building nodes and the marker are named so.
    static constexpr const char* kBuildingNodeName = "Budova";

    // Links the platform at (row, column) of the scene's base and, unless
    // it is disabled or has no anchor, makes the platform node with the
    // picking grid.
    void Create(CBaseScene& owner, int row, int column);
    // Forgets every node (the scene deletes them with its content).
    void Reset();
    // Rebuilds the buildings, the pedestal and the cupola when forced or
    // when the platform changed (its `changed` is cleared then). True when
    // the platform's kind differs from the last refresh's, so that the
    // neighbours' doors must follow.
    bool Refresh(bool force);
    // Rebuilds the cupola walls of an inner platform.
    void BuildCupola();
    // Appends the entry of building `offset` (see the class comment).
    void AddBuildingModel(int offset);
    // The selection tint of a building node: blue (0, 0, 1, 0.5) with the
    // building's work sound when sound is on, or back to (1, 1, 1, 0).
    // Nothing for an offset without a model node.
    void HighlightBuilding(int offset);
    void UnhighlightBuilding(int offset);

    // The cell (part x * 4 + y) of the picking grid that the ray from
    // `origin` along `direction` (world space, the hit within one length of
    // the direction) hits; -1 for none or without a grid.
    int PickCell(const jrx::SVec3& origin, const jrx::SVec3& direction) const;

    const CBasePlat* GetPlat() const { return plat; }
    jrx::SceneNode* GetPlatNode() const { return platNode; }
    jrx::SceneNode* GetPedestalNode() const { return pedestalNode; }
    jrx::SceneNode* GetGridNode() const { return gridNode; }
    // The wall node of `side` (0 to 3), lower or upper part; null when none.
    jrx::SceneNode* GetWallNode(int side, bool upper) const { return walls[side][upper ? 1 : 0]; }
    // Whether a building on the platform is under construction: its closed
    // cupola then wears the building sites' colour.
    bool HoldsUnfinishedBuilding() const;
    const std::vector<jrx::SceneNode*>& GetBuildingNodes() const { return buildingNodes; }
    const std::vector<jrx::SceneNode*>& GetPipeNodes() const { return pipeNodes; }

private:
    void DestroyBuildingNodes();
    void DestroyWalls();
    void ReplacePedestal();
    // Whether side `side` of this inner platform leads through a door.
    bool HasDoor(int side) const;
    void SetTint(int offset, const float (&colour)[4], bool withSound);

    CBaseScene* scene = nullptr;
    CBasePlat* plat = nullptr;
    int row = 0;
    int column = 0;
    int shownType = -1;
    jrx::SVec3 anchor{0.0f, 0.0f, 0.0f};
    jrx::SceneNode* platNode = nullptr;
    jrx::SceneNode* gridNode = nullptr;
    jrx::SceneNode* pedestalNode = nullptr;
    jrx::SceneNode* walls[kSides][2] = {};
    std::vector<jrx::SceneNode*> buildingNodes;
    std::vector<jrx::SceneNode*> pipeNodes;
};
