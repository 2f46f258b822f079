#pragma once
// NodesInfoMng: owns the battle's tree of map objects (NodeInfo.h) and uses
// it for building levels (storeys above the shown level are cut away,
// globally or following a unit), for tying every field of the grid to the
// object it lies on, for damage to destructible objects (a changed look
// recomputes the fields under the object, the logic node graph's passages
// and the pass words, and updates a damaged door), and for lookups.
//
// The battle's other managers are reached through TactGame; every operation
// does nothing (or answers null, false, 0) without the scene, the tree, the
// unit or the node it needs. Tree order: a node before its children, the
// children in order. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "TactGameLib/nodes/NodeInfo.h"

class NodeInfoBuilding;
class NodeInfoDestruct;
class TactUnit;

class NodesInfoMng {
public:
    // Looping sounds are updated at most this often (real milliseconds).
    static constexpr uint32_t kSoundUpdateInterval = 300;
    // UpdateLevelForUnit's answer when the unit stands in a building.
    static constexpr int kInBuilding = 1000;
    // The name a door of the shipped maps is looked up under, and its node's.
    static constexpr const char* kMisspeltDoorName = "/computers/living-quater_v01";
    static constexpr const char* kDoorNodeName = "/computers/living_quater_v01";

    NodesInfoMng() = default;
    ~NodesInfoMng();
    NodesInfoMng(const NodesInfoMng&) = delete;
    NodesInfoMng& operator=(const NodesInfoMng&) = delete;

    // Takes the tree: the level count becomes the root's levelsCount as it
    // is, then the root's levelsCount the largest child level + levelsCount
    // (0 without children). The previous root is handed back, no field or
    // list of this manager pointing into it any more.
    std::unique_ptr<NodeInfo> SetRoot(std::unique_ptr<NodeInfo> node);
    NodeInfo* GetRoot() const { return root.get(); }
    // Mission start, after SetRoot: paths, buildings, the model table,
    // destructible objects, all levels shown, boxes, fields tied to objects
    // and counted, sounds and effects started.
    void Init();
    // Record "NodesInfoMng" of the save (objFlags 2) and of tools (1):
    // "NodeInfo", the root's pointer entry ("PTR 0" leaves no tree), then
    // "actualMainLevel" (a number only: the level is shown when the battle
    // resumes).
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
    // Its hook: destructible objects' markers and models, paths and boxes
    // again, and the fields the save recorded as changed recomputed.
    void OnBeforeLoad(int objFlags);
    void OnAfterLoad(int objFlags);

    // --- levels ----------------------------------------------------------------------------
    // False for a level outside 0 .. count - 1.
    bool ShowLevel(int32_t level);
    bool LevelUp();
    bool LevelDown();
    // Shows the level around unit `index`: 0 without such a unit; 1000 when
    // it stands in a building; its level when found outside any building;
    // -1 when its place belongs to no object.
    int UpdateLevelForUnit(int index, bool force);
    // After loading: every placed unit's building from the fields it covers.
    void AssignUnitsToBuildings();
    // Every field of the grid tied to the object its scene node belongs to,
    // each object's field list and counts made anew (also after the grid
    // was rebuilt).
    void AssignFieldsToNodes();
    int32_t GetLevelCount() const { return levelCount; }

    // --- lookups ---------------------------------------------------------------------------
    // The object registered for the model; with `searchChildren` and none,
    // the first registered one among its descendants, depth first. Null
    // without a scene.
    NodeInfo* NodeOfModel(const jrx::SceneNode* model, bool searchChildren) const;
    // The first object in tree order of exactly `kind` whose slotPath equals
    // `name` ignoring ASCII case; the misspelt door name finds its node.
    NodeInfo* FindNodeByName(int32_t kind, const char* name) const;
    // `out` emptied, then every object whose kind shares a bit with `mask`.
    void CollectByKind(int32_t mask, std::vector<NodeInfo*>& out) const;

    // --- damage (NodesInfoDamage.cpp) ---------------------------------------------------------
    // Nothing for damage below 1, a null node or another kind than 8.
    void DamageNode(NodeInfo* node, int32_t damage);
    // Every destructible object within `radius` of the cone's apex `from`
    // (pointing at `to`, full angle `angleDegrees`; 360 or more is no cone)
    // takes trunc((1 - sqrt(d / radius)) x damage). Subtrees outside the
    // cone are skipped.
    void DamageCone(const jrx::SVec3& from, const jrx::SVec3& to, float radius, float angleDegrees, int32_t damage);
    // The same around `centre`, d the distance from it to the object's box.
    void DamageBox(const jrx::SVec3& centre, int32_t damage, float radius);
    // Full hit points again; a changed look is shown and the fields updated.
    void RefreshNode(NodeInfo* node);
    // Shows the model for the object's hit points when it changed or with
    // `force`; see the .cpp for the rest.
    void Refresh(NodeInfo* node, bool force, bool recomputeFields, bool showIntactModel);

    // Every sound object's sounds updated for the listener at `point`, at
    // most once per kSoundUpdateInterval of real time.
    void UpdateSounds(const jrx::SVec3& point);

    int32_t actualMainLevel = 0;
    // The first and second map object a developer marked (null: none); the
    // battle's render pass draws their boxes. A new tree forgets them.
    std::array<NodeInfo*, 2> markedNodes{};

private:
    void LinkSceneNodes(jrx::SceneNode* model, NodeInfo& node);
    void InitDestructibles();
    void ComputeBoxes(NodeInfo& node, bool recursive) const;
    void SetLevelVisibility(NodeInfo& node, int32_t level) const;
    // FindBuildingOfModel: see UpdateLevelForUnit.
    int FindBuildingOfModel(NodeInfo& node, int32_t level, const jrx::SceneNode* model,
                            NodeInfoBuilding*& outermost) const;
    // The highest field level under `unit` (see the .cpp) and its model.
    int32_t UnitLevel(TactUnit& unit, const jrx::SceneNode*& model) const;
    void RefreshUnits() const;
    // Damage helpers (NodesInfoDamage.cpp).
    void HitDestructible(NodeInfoDestruct& node, float distance, float radius, int32_t damage);
    void AfterDamage(NodeInfoDestruct& node);
    void ShowDamageModel(NodeInfoDestruct& node) const;
    void ShowWreckIfDestroyed(NodeInfoDestruct& node) const;
    void FieldUpdate(const NodeInfo& node) const;
    void DoorUpdate(const NodeInfo& node) const;

    size_t CountNodes() const;

    std::unique_ptr<NodeInfo> root;
    size_t nodesBeforeLoad = 0;
    int32_t levelCount = 0;
    std::vector<NodeInfoBuilding*> buildings;
    std::vector<NodeInfo*> soundNodes;
    uint32_t lastSoundUpdate = 0;
    // The object each model stands for (the scene's object table of map
    // objects); filled by Init.
    std::unordered_map<const jrx::SceneNode*, NodeInfo*> modelTable;
};
