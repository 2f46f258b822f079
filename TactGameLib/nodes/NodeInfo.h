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
class CSaveStream;
class CMDSArchive;
class SceneNode;
}  // namespace jrx

// A looping ambient sound of a map object. `sound` and `source` are the
// sound engine's ids; `source` -1 and `sound` 0 mean none yet. Record "SSoundInfo" of the
// scene description only (objFlags bit 1): "fileName", "pos" (record
// "SVec3Saveable": "x", "y", "z"), "volume", "refDistance", "maxDistance";
// an entry without "pos" or "volume" keeps 0.
struct SSoundInfo {
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);

    static constexpr float kRefDistance = 400.0f;
    static constexpr float kMaxDistance = 1500.0f;

    tvk::CString fileName;
    jrx::SVec3 pos{0.0f, 0.0f, 0.0f};  // offset from the object's position
    jrx::SVec3 worldPos{0.0f, 0.0f, 0.0f};
    float volume = 0.0f;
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

    // --- records (NodeInfoRecords.cpp) ----------------------------------------------------------
    // Record "NodeInfo", read strictly in write order. The scene description
    // (objFlags bit 1) holds "nodeId", "level", "levelsCount", "furniture",
    // "sizeX".."sizeZ", "positionX".."positionZ", "name", "slotName",
    // "logInfo" and "sounds"; both it and the save (bit 2) hold "childNum"
    // and per child "childType" and the child's pointer entry under its
    // kind's field name ("ChildGeneral", "ChildBuilding", "ChildInner",
    // "ChildDamaged", "ChildDoor"), each child's own record. Loading ties
    // the records to the children by place: a "childNum" outside 0..
    // kMaxChildren, a type code outside the table or other than the kind
    // of the child already at that index, a child written "PTR 0", or a
    // tree nested deeper than the archive allows fails with -2 before the
    // child is touched; new children are added as they are read, children
    // past the count are deleted.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
    // The record of the object's own kind ("NodeInfo" for kind 1).
    virtual int SerializeOwnKind(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
    // The hook of every node record: AfterLoad, and for a scene description
    // (objFlags exactly 1) loadedNodeId = sceneNodeId.
    void OnAfterLoad(int objFlags);
    // A default object of `kind` (1, 2, 4, 8, 16); null for another code.
    static std::unique_ptr<NodeInfo> MakeOfKind(int32_t kind);
    // A scene description's node tree read from `fileName` (objFlags 1)
    // into a new object; null, with a log line naming the file, when it
    // cannot be opened or its record fails.
    static std::unique_ptr<NodeInfo> LoadSceneDescription(const char* fileName);
    // The tree written as the scene description LoadSceneDescription reads
    // (a prebuilt map's map-object file); 0, or the record's failure.
    int SaveSceneDescription(jrx::CSaveStream& stream);
    static constexpr int kMaxChildren = 65536;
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
    // The id a scene description gave, kept after sceneNodeId is resolved.
    int32_t loadedNodeId = 0;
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
    // Record "NodeInfoBuilding": the "NodeInfo" base part, "currentLevel".
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
    int SerializeOwnKind(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags) override
    {
        return Serialize(flags, archive, fieldName, objFlags);
    }
    int32_t currentLevel = 0;
};

class NodeInfoInner : public NodeInfo {
public:
    NodeInfoInner() : NodeInfo(kInner) {}
    NodeInfoInner(NodeInfo* parentNode, const SNodeInfoPlace& place, const char* lightsFile)
        : NodeInfo(kInner, parentNode, place), pathToLightsConfigFile(lightsFile ? lightsFile : "")
    {}
    // Record "NodeInfoInner": the "NodeInfo" base part,
    // "pathToLightsConfigFile" (a path that is not relative and below the
    // data root is dropped, logged).
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
    int SerializeOwnKind(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags) override
    {
        return Serialize(flags, archive, fieldName, objFlags);
    }
    tvk::CString pathToLightsConfigFile;
};

class NodeInfoDoor : public NodeInfo {
public:
    NodeInfoDoor() : NodeInfo(kDoor) {}
    NodeInfoDoor(NodeInfo* parentNode, const SNodeInfoPlace& place) : NodeInfo(kDoor, parentNode, place), areaIndex(0)
    {}
    // Record "NodeInfoDoor": the "NodeInfo" base part, "areaIndex".
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
    int SerializeOwnKind(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags) override
    {
        return Serialize(flags, archive, fieldName, objFlags);
    }
    int32_t areaIndex = -1;  // saved, not used by the battle
};
