#pragma once
// The map objects of a battle: one NodeInfo per component the map generator
// placed (ground pieces, buildings, interiors, doors, furniture,
// destructible parts), forming a tree that mirrors the map's composition.
// A parent owns its children and deletes them through their virtual
// destructors. The kinds are bit values so that masks can select them:
// 1 plain, 2 building, 4 interior, 8 destructible (NodeInfoDestruct.h),
// 16 door. Members are public: the node information manager, the doors,
// the logic node graph, the field grid and the save records read and write
// them as the battle's state.
//
// Boxes are six floats, maximum x, y, z then minimum x, y, z (BoxOps.h).
// Sounds play on the main sound engine and effects start through the
// scene's game particle manager; without either nothing plays or starts.
// Main thread only.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "jrxkit/core/math/Vector.h"
#include "tvk/strings/String.h"

class LogicNode;
struct Field;
namespace jrx {
class SceneNode;
}

// A looping ambient sound of a map object. `sound` and `source` are the
// sound engine's ids; `source` -1 and `sound` 0 mean none yet.
struct SSoundInfo {
    static constexpr float kRefDistance = 400.0f;
    static constexpr float kMaxDistance = 1500.0f;

    tvk::CString fileName;
    jrx::SVec3 pos{0.0f, 0.0f, 0.0f};  // offset from the object's position
    jrx::SVec3 worldPos{0.0f, 0.0f, 0.0f};
    float volume = 1.0f;
    float refDistance = kRefDistance;
    float maxDistance = kMaxDistance;
    int sound = 0;
    int source = -1;
};

// A particle effect of a map object; `handle` -1 until it started.
struct SEffectInfo {
    tvk::CString name;
    jrx::SVec3 offset{0.0f, 0.0f, 0.0f};
    int32_t handle = -1;
};

// What the generator form of the constructors takes.
struct SNodeInfoPlace {
    jrx::SceneNode* sceneNode = nullptr;
    int32_t level = 0;
    int32_t levelsCount = 1;
    bool furniture = false;
    jrx::SVec3 position{0.0f, 0.0f, 0.0f};
    jrx::SVec3 size{0.0f, 0.0f, 0.0f};
};

class NodeInfo {
public:
    enum EKind : int32_t { kGeneral = 1, kBuilding = 2, kInner = 4, kDestruct = 8, kDoor = 16 };
    // Logical types of the map components.
    enum ELogicalType : int32_t { ltNone = 0, ltGround = 1, ltPavement = 2, ltBuilding = 3, ltDoor = 4, ltTrample = 5 };
    // Farther than this (squared: 2000 units) a sound is not played.
    static constexpr float kSoundRangeSquared = 4000000.0f;

    // The empty form (save and map-object file loading): everything zero
    // or empty, one level.
    NodeInfo() : NodeInfo(kGeneral) {}
    // The generator form: the place's members, bounds computed; `parent`
    // is only remembered (AddChild links the child).
    NodeInfo(NodeInfo* parent, const SNodeInfoPlace& place) : NodeInfo(kGeneral, parent, place) {}
    // Stops and releases the sounds; deletes the children.
    virtual ~NodeInfo();
    NodeInfo(const NodeInfo&) = delete;
    NodeInfo& operator=(const NodeInfo&) = delete;

    // --- tree ------------------------------------------------------------------------------
    // Takes `child` over: its parent becomes this object; each ancestor from
    // this one up takes the child's levelsCount while it has fewer (the walk
    // stops at the first with enough); a child below this object's level is
    // shifted up with its subtree. Returns the child.
    NodeInfo* AddChild(std::unique_ptr<NodeInfo> child);
    // level += delta on the whole subtree.
    void ShiftLevels(int32_t delta);
    // The child at `cursor`, advancing it; after the last child the cursor
    // becomes -1. Null for a cursor at or past the end, or negative.
    NodeInfo* NextChild(int& cursor) const;
    std::span<const std::unique_ptr<NodeInfo>> Children() const { return children; }
    // Empty box grown by position and position + size.
    void ComputeBounds();
    // After a record was read: the children's parent links and the bounds.
    void AfterLoad();
    // namePath / slotPath: the parent's path, "/" and the own name (the
    // root: its name alone); with `recursive` the whole subtree.
    void BuildNamePaths(bool recursive);
    void BuildSlotPaths(bool recursive);
    // Walking up from this object, the first logical type not in `skip`;
    // the root's own type when every object below it was skipped; this
    // object's type when it has no parent or `skip` is empty.
    int32_t EffectiveLogicalType(std::span<const int32_t> skip) const;
    // Calls fn(node) for this object and its subtree in tree order.
    template <typename Fn>
    void ForEachInTree(Fn&& fn)
    {
        fn(*this);
        for (const std::unique_ptr<NodeInfo>& child : children) child->ForEachInTree(fn);
    }

    // --- sounds and effects (NodeInfoSounds.cpp) --------------------------------------------------
    void AddSound(const char* fileName, const jrx::SVec3& offset, float volume);
    void AddEffect(const char* name, const jrx::SVec3& offset);
    // A source for the record when it has none (environment settings,
    // looping, at worldPos), then its sound instance when it has none.
    void StartSound(SSoundInfo& info);
    void StartAllSounds();
    // StartSound for every record; records within 2000 units of `point`
    // move to their place and play when their source is idle.
    void UpdateSounds(const jrx::SVec3& point);
    // Starts every effect whose handle is -1 and whose name is known.
    void StartEffects();

    // The scene node's bounding box under its world matrix (identity without
    // one) as a wire box of line width 2 in `colour`; nothing without a scene
    // node. OpenGL, the caller's context; the enable and line state come back.
    void DrawDebugBox(const jrx::SVec3& colour) const;

    int32_t GetKind() const { return kind; }
    // Destructible objects (kind 8) answer themselves; others null.
    virtual class NodeInfoDestruct* AsDestruct() { return nullptr; }

    tvk::CString name;
    tvk::CString slotName;
    tvk::CString namePath;
    tvk::CString slotPath;
    jrx::SceneNode* sceneNode = nullptr;  // not owned
    // The stream id of the scene node a record names (0 none); ResolveNodes
    // turns it into sceneNode.
    int32_t sceneNodeId = 0;
    jrx::SVec3 size{0.0f, 0.0f, 0.0f};
    jrx::SVec3 position{0.0f, 0.0f, 0.0f};
    int32_t level = 0;
    int32_t levelsCount = 1;
    bool furniture = false;
    float bounds[6] = {};
    int32_t logInfo = ltNone;
    NodeInfo* parent = nullptr;
    LogicNode* logicNode = nullptr;  // not owned
    int32_t ownFieldCount = 0;
    int32_t subtreeFieldCount = 0;
    std::vector<Field*> fields;
    std::vector<SSoundInfo> sounds;
    std::vector<SEffectInfo> effects;

protected:
    explicit NodeInfo(int32_t ownKind);
    NodeInfo(int32_t ownKind, NodeInfo* parentNode, const SNodeInfoPlace& place);
    // The subtree's children in order, owned.
    std::vector<std::unique_ptr<NodeInfo>> children;

private:
    void ReleaseSounds();

    int32_t kind;
};

class NodeInfoBuilding : public NodeInfo {
public:
    NodeInfoBuilding() : NodeInfo(kBuilding) {}
    NodeInfoBuilding(NodeInfo* parentNode, const SNodeInfoPlace& place)
        : NodeInfo(kBuilding, parentNode, place), currentLevel(place.level)
    {}
    int32_t currentLevel = 0;
};

class NodeInfoInner : public NodeInfo {
public:
    NodeInfoInner() : NodeInfo(kInner) {}
    NodeInfoInner(NodeInfo* parentNode, const SNodeInfoPlace& place, const char* lightsFile)
        : NodeInfo(kInner, parentNode, place), pathToLightsConfigFile(lightsFile ? lightsFile : "")
    {}
    tvk::CString pathToLightsConfigFile;
};

class NodeInfoDoor : public NodeInfo {
public:
    NodeInfoDoor() : NodeInfo(kDoor) {}
    NodeInfoDoor(NodeInfo* parentNode, const SNodeInfoPlace& place) : NodeInfo(kDoor, parentNode, place), areaIndex(0)
    {}
    int32_t areaIndex = -1;  // saved, not used by the battle
};
