/*
 * Reads and writes a tree of map objects as nested records, with the same field list serving both
 * directions. SerializeNodeInfo picks the extra keys of the node's kind and passes them to
 * SerializeKind, which places them between the shared fields and the children. The children step
 * calls SerializeNodeInfo again for each child, so the tree is walked depth first. On loading, a
 * node is checked and gets AfterLoad once its whole record, children included, has been read.
 * LoadMapObjectFile starts this walk from a plain root node.
 */
#include "TactGameLib/services/NodeInfoRecords.h"

#include "TactGameLib/nodes/NodeInfoDestruct.h"
#include "jrxkit/core/streams/MDSRecord.h"
#include "tvk/report/LogFacility.h"

namespace {

using jrx::CMDSArchive;
using jrx::MDSField;
using jrx::SMDSEntry;
using jrx::SMDSName;

struct SKindRecord {
    int32_t kind;
    const char* className;
    const char* childField;
};

// Ties each kind to the class name of its record and to the field name it has under a parent. A
// new kind needs a row here, a case in MakeEmpty and, if it has keys of its own, a case in
// SerializeNodeInfo.
constexpr SKindRecord kKinds[] = {
    {NodeInfo::kGeneral, "NodeInfo", "ChildGeneral"},  {NodeInfo::kBuilding, "NodeInfoBuilding", "ChildBuilding"},
    {NodeInfo::kInner, "NodeInfoInner", "ChildInner"}, {NodeInfo::kDestruct, "NodeInfoDestruct", "ChildDamaged"},
    {NodeInfo::kDoor, "NodeInfoDoor", "ChildDoor"},
};

// Null marks an unknown kind. LoadChildren relies on that to skip a child, while the saving code
// uses the result directly and so needs each node's kind to have a row.
const SKindRecord* KindRecord(int32_t kind)
{
    for (const SKindRecord& record : kKinds)
        if (record.kind == kind) return &record;
    return nullptr;
}

// The object must have the class that belongs to its kind, because SerializeNodeInfo later casts
// by GetKind. A kind without a case becomes a plain NodeInfo.
std::unique_ptr<NodeInfo> MakeEmpty(int32_t kind)
{
    switch (kind) {
    case NodeInfo::kBuilding: return std::make_unique<NodeInfoBuilding>();
    case NodeInfo::kInner: return std::make_unique<NodeInfoInner>();
    case NodeInfo::kDestruct: return std::make_unique<NodeInfoDestruct>();
    case NodeInfo::kDoor: return std::make_unique<NodeInfoDoor>();
    default: return std::make_unique<NodeInfo>();
    }
}

int SerializeSound(SSoundInfo& sound, int flags, CMDSArchive& archive)
{
    return jrx::MDSRecord(flags, archive, "SSoundInfo", tvk::CString(), jrx::kMDSGroup,
                          MDSField("fileName", sound.fileName), jrx::MDSVec3Field("pos", &sound.pos.x),
                          MDSField("volume", sound.volume), MDSField("refDistance", sound.refDistance),
                          MDSField("maxDistance", sound.maxDistance));
}

// "sounds" INT n and the n records.
int SerializeSounds(int flags, CMDSArchive& archive, SMDSName name, void* value, int groupMask, bool)
{
    NodeInfo& node = *static_cast<NodeInfo*>(value);
    int count = static_cast<int>(node.sounds.size());
    const bool loading = flags & jrx::kMDSLoad;
    if (const int result = loading ? jrx::MDSLoadValue(flags, archive, name, count, groupMask, false)
                                   : jrx::MDSSaveValue(flags, archive, name, count, groupMask, false))
        return result;
    // The limit is tested before the list is resized, so a damaged count cannot cause a huge
    // allocation. It holds for saving too: 1024 sounds pass, 1025 fail.
    if (count < 0 || count > kMaxNodeSounds) return -1;
    // Loading replaces the old sounds with default ones, which the loop below then fills in place;
    // saving walks the existing list.
    if (loading) node.sounds.assign(static_cast<size_t>(count), SSoundInfo{});
    for (SSoundInfo& sound : node.sounds)
        if (const int result = SerializeSound(sound, flags, archive)) return result;
    return 0;
}

int SaveChildren(int flags, CMDSArchive& archive, NodeInfo& node, int groupMask)
{
    int count = static_cast<int>(node.Children().size());
    if (const int result = jrx::MDSSaveValue(flags, archive, "childNum", count, groupMask, false)) return result;
    for (const std::unique_ptr<NodeInfo>& child : node.Children()) {
        int32_t kind = child->GetKind();
        // The kind goes ahead of the child's record because the loader must know which class to
        // create before it can read the record.
        if (const int result = jrx::MDSSaveValue(flags, archive, "childType", kind, groupMask, false)) return result;
        if (const int result = SerializeNodeInfo(*child, flags, archive, KindRecord(kind)->childField)) return result;
    }
    return 0;
}

// Mods bring their own map-object files: a child of a type this game does
// not know is skipped with its record.
int LoadChildren(int flags, CMDSArchive& archive, NodeInfo& node, int groupMask)
{
    int count = 0;
    if (const int result = jrx::MDSLoadValue(flags, archive, "childNum", count, groupMask, false)) return result;
    if (count < 0 || count > kMaxNodeChildren) return -1;
    for (int i = 0; i < count; ++i) {
        int32_t kind = 0;
        if (const int result = jrx::MDSLoadValue(flags, archive, "childType", kind, groupMask, false))
            return result < 0 ? result : -2;
        const SKindRecord* record = KindRecord(kind);
        if (!record) {
            // Stepping over the whole record leaves the archive at the next childType. The skipped
            // child is simply absent, so the node can end up with fewer children than childNum
            // says.
            if (jrx::_MDSLoad_SkipEntry(archive) != 0) return -2;
            continue;
        }
        std::unique_ptr<NodeInfo> child = MakeEmpty(kind);
        if (const int result = SerializeNodeInfo(*child, flags, archive, record->childField))
            return result < 0 ? result : -2;
        // The parent takes ownership only after the child has loaded completely; a child that
        // fails is destroyed on return.
        node.AddChild(std::move(child));
    }
    return 0;
}

int SerializeChildren(int flags, CMDSArchive& archive, SMDSName, void* value, int groupMask, bool)
{
    NodeInfo& node = *static_cast<NodeInfo*>(value);
    return flags & jrx::kMDSLoad ? LoadChildren(flags, archive, node, groupMask)
                                 : SaveChildren(flags, archive, node, groupMask);
}

// Levels and hit points the battle can count with: levels within
// 0..kMaxNodeLevel, hit points not negative.
bool IsSane(NodeInfo& node)
{
    auto inRange = [](int32_t value, int32_t limit) { return value >= 0 && value <= limit; };
    if (!inRange(node.level, kMaxNodeLevel) || !inRange(node.levelsCount, kMaxNodeLevel)) return false;
    const NodeInfoDestruct* destructible = node.AsDestruct();
    return !destructible || (destructible->hp >= 0 && destructible->hpMax >= 0 && destructible->sturdiness >= 0);
}

// Passes the whole node as the entry's value, with one step function for both loading and saving;
// the step tells them apart by the load flag.
SMDSEntry CustomEntry(const char* name, NodeInfo& node, int (*step)(int, CMDSArchive&, SMDSName, void*, int, bool))
{
    return {name, &node, step, step, false, true};
}

// The order of the entries is the order of the record, so moving one changes the file layout.
// `extra` carries the keys of one kind and may be empty.
template <typename... Extra>
int SerializeKind(NodeInfo& node, int flags, CMDSArchive& archive, const tvk::CString& fieldName, const Extra&... extra)
{
    const int result = jrx::MDSRecord(
        flags, archive, KindRecord(node.GetKind())->className, fieldName, jrx::kMDSGroup, MDSField("name", node.name),
        MDSField("slotName", node.slotName), MDSField("nodeId", node.sceneNodeId), MDSField("sizeX", node.size.x),
        MDSField("sizeY", node.size.y), MDSField("sizeZ", node.size.z), MDSField("positionX", node.position.x),
        MDSField("positionY", node.position.y), MDSField("positionZ", node.position.z), MDSField("level", node.level),
        MDSField("levelsCount", node.levelsCount), MDSField("furniture", node.furniture),
        MDSField("logInfo", node.logInfo), CustomEntry("sounds", node, &SerializeSounds), extra...,
        CustomEntry("childNum", node, &SerializeChildren));
    if (result != 0 || !(flags & jrx::kMDSLoad)) return result;
    // The values are checked before AfterLoad so that it does not run on a node with impossible
    // levels or hit points. The children have already had their own AfterLoad by now, as they were
    // read inside this record.
    if (!IsSane(node)) return -1;
    node.AfterLoad();
    return 0;
}

}  // namespace

int SerializeNodeInfo(NodeInfo& node, int flags, CMDSArchive& archive, const tvk::CString& fieldName)
{
    switch (node.GetKind()) {
    case NodeInfo::kBuilding: {
        auto& building = static_cast<NodeInfoBuilding&>(node);
        return SerializeKind(node, flags, archive, fieldName, MDSField("currentLevel", building.currentLevel));
    }
    case NodeInfo::kInner: {
        auto& inner = static_cast<NodeInfoInner&>(node);
        return SerializeKind(node, flags, archive, fieldName,
                             MDSField("pathToLightsConfigFile", inner.pathToLightsConfigFile));
    }
    case NodeInfo::kDoor: {
        auto& door = static_cast<NodeInfoDoor&>(node);
        return SerializeKind(node, flags, archive, fieldName, MDSField("areaIndex", door.areaIndex));
    }
    case NodeInfo::kDestruct: {
        NodeInfoDestruct& d = *node.AsDestruct();
        // The key activeModel appears twice, first for the list of model ids and later for the
        // single current model; keep the two in this order.
        return SerializeKind(node, flags, archive, fieldName, MDSField("sturdiness", d.sturdiness),
                             MDSField("hp", d.hp), MDSField("hpMax", d.hpMax),
                             MDSField("isDestroyedNow", d.isDestroyedNow),
                             MDSField("activeModel", d.damageModelIds, true), MDSField("hasDestruct", d.hasDestructId),
                             MDSField("effectsPath", d.effectsPath, true), MDSField("activeModel", d.activeModel),
                             MDSField("destructibleByPlayer", d.destructibleByPlayer), MDSField("marked", d.marked));
    }
    default: return SerializeKind(node, flags, archive, fieldName);
    }
}

std::unique_ptr<NodeInfo> LoadMapObjectFile(const std::string& fileName)
{
    jrx::CMDSArchive archive(nullptr, fileName.c_str(), 0);
    auto root = std::make_unique<NodeInfo>();
    // The root is read as a plain NodeInfo with an empty field name. Any nonzero result, positive
    // ones included, discards the partly built tree.
    if (const int result = SerializeNodeInfo(*root, jrx::kMDSLoadRoot, archive, tvk::CString()); result != 0) {
        tvk::LogPrintf("LoadMapObjectFile: \"%s\" cannot be read (%d)\n", fileName.c_str(), result);
        return nullptr;
    }
    return root;
}
