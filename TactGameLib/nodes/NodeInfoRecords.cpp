// The records of the map-object tree: the battle's save (objFlags 2) carries
// only the tree's shape and what changes in a battle; a scene description
// (objFlags 1) carries everything the generator needs.

#include "TactGameLib/game/PointerWord.h"
#include "TactGameLib/nodes/NodeInfoDestruct.h"
#include "jrxkit/core/streams/MDSRecord.h"
#include "tvk/report/LogFacility.h"
#include "tvk/vfs/PathUtils.h"

namespace {

using jrx::CMDSArchive;
using jrx::MDSField;
using jrx::SMDSEntry;
using jrx::SMDSName;

constexpr int kSceneGroup = 1;
constexpr int kBothGroups = 3;
// Levels and level counts beyond this fail a record: no map has more, and
// the level code counts with them.
constexpr int32_t kMaxLevel = 1024;

struct SKindRecord {
    int32_t kind;
    const char* childField;
};

// Saving looks up the field name by the child's kind, loading by the code it read, so both use the
// same row. A new kind needs a row here and a case in MakeOfKind: SaveChildren uses the row, and
// LoadChild the made object, without a null check.
constexpr SKindRecord kKinds[] = {
    {NodeInfo::kGeneral, "ChildGeneral"},  {NodeInfo::kBuilding, "ChildBuilding"}, {NodeInfo::kInner, "ChildInner"},
    {NodeInfo::kDestruct, "ChildDamaged"}, {NodeInfo::kDoor, "ChildDoor"},
};

const SKindRecord* KindRecord(int32_t kind)
{
    for (const SKindRecord& record : kKinds)
        if (record.kind == kind) return &record;
    return nullptr;
}

// A child's record nests one or two records (a kind's base part) below
// the children's step.
bool RoomForChild(CMDSArchive& archive) { return archive.Depth() + 2 < jrx::kMDSMaxDepth; }

// "PTR" and its value; -2 for another token or a value other than 1 (every
// node of a tree exists), -1 at the end of the text.
int ReadPresentChild(CMDSArchive& archive)
{
    int present = 0;
    if (const int result = ReadPointerWord(archive, present)) return result;
    return present == 1 ? 0 : -2;
}

// Writes the count, then for each child its type code, the pointer entry and its record;
// LoadChildren and LoadChild read them in this order, so the two sides must change together.
int SaveChildren(int flags, CMDSArchive& archive, std::vector<std::unique_ptr<NodeInfo>>& children, int objFlags)
{
    int count = static_cast<int>(children.size());
    if (const int result = jrx::MDSSaveValue(flags, archive, "childNum", count, objFlags, false)) return result;
    for (const std::unique_ptr<NodeInfo>& child : children) {
        int kind = child->GetKind();
        if (const int result = jrx::MDSSaveValue(flags, archive, "childType", kind, objFlags, false)) return result;
        archive.WriteWord("PTR");
        archive.WriteInt(1);
        archive.EndLine();
        const tvk::CString field(KindRecord(kind)->childField);
        if (const int result = child->SerializeOwnKind(flags, archive, field, objFlags)) return result;
    }
    return 0;
}

// One child's entries into the child at `index`, or into a new one appended
// once read.
int LoadChild(int flags, CMDSArchive& archive, NodeInfo& node, std::vector<std::unique_ptr<NodeInfo>>& children,
              size_t index, int objFlags)
{
    int kind = 0;
    if (const int result = jrx::MDSLoadValue(flags, archive, "childType", kind, objFlags, false)) return result;
    const SKindRecord* record = KindRecord(kind);
    NodeInfo* existing = index < children.size() ? children[index].get() : nullptr;
    // These tests come before the child is touched. An object's class is fixed when it is made, so
    // code 16 at an index that holds a building (2) is a failure, not a replacement. The depth
    // test bounds the recursion through nested children.
    if (!record || (existing && existing->GetKind() != kind) || !RoomForChild(archive)) return -2;
    if (const int result = ReadPresentChild(archive)) return result;
    const tvk::CString field(record->childField);
    // A child made while a save is read keeps the default size, position and name, since a save
    // holds none of them.
    std::unique_ptr<NodeInfo> made = existing ? nullptr : NodeInfo::MakeOfKind(kind);
    NodeInfo& target = existing ? *existing : *made;
    const int result = target.SerializeOwnKind(flags, archive, field, objFlags);
    // A 1 from the child's record is passed up as 2, other failures unchanged. A new child is
    // dropped here; an existing one may already hold part of the record.
    if (result != 0) return result == 1 ? 2 : result;
    target.parent = &node;
    // Appended directly and not through AddChild, which could change levels and level counts; here
    // they stay as loaded.
    if (made) children.push_back(std::move(made));
    return 0;
}

// Merges the record into the list by index. With three children present, a count of 5 reads into 0
// to 2 and appends 3 and 4; a count of 2 deletes the third. A failure part way leaves the children
// before it loaded.
int LoadChildren(int flags, CMDSArchive& archive, NodeInfo& node, std::vector<std::unique_ptr<NodeInfo>>& children,
                 int objFlags)
{
    int count = 0;
    if (const int result = jrx::MDSLoadValue(flags, archive, "childNum", count, objFlags, false)) return result;
    if (count < 0 || count > NodeInfo::kMaxChildren) return -2;
    for (size_t i = 0; i < static_cast<size_t>(count); ++i)
        if (const int result = LoadChild(flags, archive, node, children, i, objFlags)) return result;
    if (children.size() > static_cast<size_t>(count)) children.resize(static_cast<size_t>(count));
    return 0;
}

// The step's value: the node and its list of children.
struct SChildren {
    // The step receives just an untyped pointer, and the list is a protected member, so
    // NodeInfo::Serialize lends both by reference for the length of the call.
    NodeInfo& node;
    std::vector<std::unique_ptr<NodeInfo>>& list;
};

int ChildrenStep(int flags, CMDSArchive& archive, SMDSName, void* value, int objFlags, bool)
{
    SChildren& children = *static_cast<SChildren*>(value);
    return flags & jrx::kMDSLoad ? LoadChildren(flags, archive, children.node, children.list, objFlags)
                                 : SaveChildren(flags, archive, children.list, objFlags);
}

// A record "SVec3Saveable" over a vector of the node's own: its fields
// belong to no group, so that the scene description's objFlags 1 reaches
// them.
struct SSavedVec3 {
    jrx::SVec3& value;

    int Serialize(int flags, CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
    {
        jrx::SMDSRecordForm form = jrx::MDSSaveForm();
        form.group = jrx::kMDSUngrouped;
        return jrx::MDSRecordAs(form, flags, archive, "SVec3Saveable", fieldName, objFlags, MDSField("x", value.x),
                                MDSField("y", value.y), MDSField("z", value.z));
    }
};

// Both limits are inclusive: 1024 passes, 1025 and -1 fail, and a levelsCount of 0 is accepted.
bool LevelsSane(const NodeInfo& node)
{
    return node.level >= 0 && node.level <= kMaxLevel && node.levelsCount >= 0 && node.levelsCount <= kMaxLevel;
}

// The "NodeInfo" base part of a kind's record: the received objFlags, 1
// answered as 2.
SMDSEntry BasePart(NodeInfo& node)
{
    // Serialize is not virtual, so passing the object as NodeInfo& selects the base version
    // instead of re-entering the derived kind's record.
    return jrx::MDSRecordField("NodeInfo", node, jrx::kMDSReceived).InGroups(kBothGroups);
}

}  // namespace

// worldPos, sound and source are not recorded; a newly made entry has sound 0 and source -1, so
// StartSound creates both.
int SSoundInfo::Serialize(int flags, CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    SSavedVec3 where{pos};
    jrx::SMDSRecordForm form = jrx::MDSSaveForm();
    form.group = kSceneGroup;
    return jrx::MDSRecordAs(form, flags, archive, "SSoundInfo", fieldName, objFlags, MDSField("fileName", fileName),
                            jrx::MDSRecordField("pos", where, kSceneGroup), MDSField("volume", volume),
                            MDSField("refDistance", refDistance), MDSField("maxDistance", maxDistance));
}

// The record is strict, so the order of the entries is the format: moving one makes files already
// written unreadable. A battle save takes only the child entry from here, so level, size, name and
// sounds must already be in the node it is read into.
int NodeInfo::Serialize(int flags, CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    SChildren list{*this, children};
    const auto scene = [](const SMDSEntry& entry) { return entry.InGroups(kSceneGroup); };
    const int result = jrx::MDSStrictRecordOf(
        this, flags, archive, "NodeInfo", fieldName, objFlags, scene(MDSField("nodeId", sceneNodeId)),
        scene(MDSField("level", level)), scene(MDSField("levelsCount", levelsCount)),
        scene(MDSField("furniture", furniture)), scene(MDSField("sizeX", size.x)), scene(MDSField("sizeY", size.y)),
        scene(MDSField("sizeZ", size.z)), scene(MDSField("positionX", position.x)),
        scene(MDSField("positionY", position.y)), scene(MDSField("positionZ", position.z)),
        scene(MDSField("name", name)), scene(MDSField("slotName", slotName)), scene(MDSField("logInfo", logInfo)),
        scene(MDSField("sounds", sounds, true)),
        SMDSEntry{"childNum", &list, &ChildrenStep, &ChildrenStep, false, true}.InGroups(kBothGroups));
    // The members are already written at this point, so a node refused here holds the out-of-range
    // levels.
    if (result == 0 && (flags & jrx::kMDSLoad) && !LevelsSane(*this)) return -2;
    return result;
}

int NodeInfo::SerializeOwnKind(int flags, CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    return Serialize(flags, archive, fieldName, objFlags);
}

// AfterLoad needs the children, position and size in place, so this has to follow the reading of
// the record's entries.
void NodeInfo::OnAfterLoad(int objFlags)
{
    AfterLoad();
    if (objFlags == kSceneGroup) loadedNodeId = sceneNodeId;
}

std::unique_ptr<NodeInfo> NodeInfo::MakeOfKind(int32_t kind)
{
    switch (kind) {
    case kGeneral: return std::make_unique<NodeInfo>();
    case kBuilding: return std::make_unique<NodeInfoBuilding>();
    case kInner: return std::make_unique<NodeInfoInner>();
    case kDestruct: return std::make_unique<NodeInfoDestruct>();
    case kDoor: return std::make_unique<NodeInfoDoor>();
    default: return nullptr;
    }
}

// The returned tree still has scene-node ids and no paths: ResolveNodes and the path builders have
// to run before sceneNode, namePath and slotPath are of use.
std::unique_ptr<NodeInfo> NodeInfo::LoadSceneDescription(const char* fileName)
{
    jrx::CMDSArchive archive(nullptr, fileName, 0);
    auto root = std::make_unique<NodeInfo>();
    if (const int result = root->Serialize(jrx::kMDSLoadRoot, archive, tvk::CString(), kSceneGroup); result != 0) {
        tvk::LogPrintf("NodeInfo: \"%s\" cannot be read (%d)\n", fileName, result);
        return nullptr;
    }
    return root;
}

// Calls the base Serialize, so the root is written as a plain "NodeInfo" record whatever its kind,
// the form LoadSceneDescription reads; children keep their own kinds.
int NodeInfo::SaveSceneDescription(jrx::CSaveStream& stream)
{
    jrx::CMDSArchive archive(&stream);
    return Serialize(jrx::kMDSSaveRoot, archive, tvk::CString(), kSceneGroup);
}

// The base part brings the children along, so currentLevel is written after the whole subtree.
int NodeInfoBuilding::Serialize(int flags, CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    return jrx::MDSRecordOf(this, flags, archive, "NodeInfoBuilding", fieldName, objFlags, BasePart(*this),
                            MDSField("currentLevel", currentLevel).InGroups(kBothGroups));
}

// A save names files the battle opens: only a path below the data root is
// taken; otherwise the set-up's path stays.
int NodeInfoInner::Serialize(int flags, CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    // Loading writes into the member itself, so the old path is kept here to be put back.
    const tvk::CString before = pathToLightsConfigFile;
    const int result =
        jrx::MDSRecordOf(this, flags, archive, "NodeInfoInner", fieldName, objFlags, BasePart(*this),
                         MDSField("pathToLightsConfigFile", pathToLightsConfigFile).InGroups(kBothGroups));
    // A refused path such as "../lights" does not fail the record. An empty path is accepted and
    // replaces the old one.
    if ((flags & jrx::kMDSLoad) && pathToLightsConfigFile.GetLength() != 0 &&
        !tvk::IsRelativePathBelow(pathToLightsConfigFile.CStr())) {
        tvk::LogPrintf("NodeInfoInner \"%s\": lights file \"%s\" refused\n", name.CStr(),
                       pathToLightsConfigFile.CStr());
        pathToLightsConfigFile = before;
    }
    return result;
}

int NodeInfoDoor::Serialize(int flags, CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    return jrx::MDSRecordOf(this, flags, archive, "NodeInfoDoor", fieldName, objFlags, BasePart(*this),
                            MDSField("areaIndex", areaIndex).InGroups(kBothGroups));
}

int NodeInfoDestruct::Serialize(int flags, CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    const auto scene = [](const SMDSEntry& entry) { return entry.InGroups(kSceneGroup); };
    const auto both = [](const SMDSEntry& entry) { return entry.InGroups(kBothGroups); };
    // A save leaves out sturdiness, the model ids and effectsPath, so the object it is read into
    // must already have its models. `marker` is in neither form: after "marked" was loaded,
    // UpdateMarker has to run to make or delete the arrow.
    const int result = jrx::MDSRecordOf(
        this, flags, archive, "NodeInfoDestruct", fieldName, objFlags, BasePart(*this),
        scene(MDSField("sturdiness", sturdiness)), both(MDSField("destructibleByPlayer", destructibleByPlayer)),
        both(MDSField("hp", hp)), both(MDSField("hpMax", hpMax)), scene(MDSField("hasDestruct", hasDestructId)),
        both(MDSField("isDestroyedNow", isDestroyedNow)), both(MDSField("activeModel", activeModel)),
        MDSField("marked", marked).InGroups(jrx::kMDSGroup), scene(MDSField("activeModel", damageModelIds, true)),
        scene(MDSField("activeModel", hasDestructId)), scene(MDSField("effectsPath", effectsPath, true)));
    // Hit points below 0 mean nothing the damage code counts with.
    if (result == 0 && (flags & jrx::kMDSLoad) && (hp < 0 || hpMax < 0 || sturdiness < 0)) return -2;
    // activeModel is not range-checked; GetActiveModel answers an index outside the stages with
    // the wreck.
    return result;
}
