#include "TactGameLib/camera/CameraMng.h"
#include "TactGameLib/nodes/NodesInfoMng.h"

#include "jrxkit/core/streams/MDSRecord.h"

#include <algorithm>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/BoxOps.h"
#include "TactGameLib/nodes/LogicNodeTree.h"
#include "TactGameLib/nodes/NodeInfoDestruct.h"
#include "TactGameLib/perception/VisibilityMng.h"
#include "TactGameLib/scene/TactScene.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "platform/Clock.h"

namespace {

// How many fields ahead of a player unit decide the level it sees.
constexpr int kFieldsAhead = 6;
// The scene kinds LinkSceneNodes looks for: plain nodes and model nodes.
constexpr uint32_t kPlainKind = 1;

bool EqualsIgnoringAsciiCase(const char* a, const char* b)
{
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    for (; *a && *b; ++a, ++b)
        if (lower(static_cast<unsigned char>(*a)) != lower(static_cast<unsigned char>(*b))) return false;
    return *a == *b;
}

// From child `from` on, the first child of exactly `kind`; null for none.
jrx::SceneNode* ChildOfKind(const jrx::SceneNode& parent, int from, uint32_t kind)
{
    for (int i = std::max(from, 0); i < parent.GetChildCount(); ++i)
        if (parent.GetChild(i)->GetKind() == kind) return parent.GetChild(i);
    return nullptr;
}

bool IsInPlayerCurrentSquad(const TactUnit& unit)
{
    const SquadMng* squads = TactGame::GetSquadMng();
    return squads && squads->playerSquadIndex >= 0 && unit.actSquadId == squads->playerSquadIndex;
}

}  // namespace

NodesInfoMng::~NodesInfoMng() = default;

// Nothing keeps pointing into the tree handed back: the caller may delete it.
std::unique_ptr<NodeInfo> NodesInfoMng::SetRoot(std::unique_ptr<NodeInfo> node)
{
    std::unique_ptr<NodeInfo> previous = std::move(root);
    root = std::move(node);
    buildings.clear();
    soundNodes.clear();
    modelTable.clear();
    markedNodes = {};
    if (FieldMng* grid = TactGame::GetFieldMng())
        for (Field& field : grid->Cells()) field.nodeInfo = nullptr;
    if (!root) return previous;
    levelCount = root->levelsCount;
    int32_t top = 0;
    for (const std::unique_ptr<NodeInfo>& child : root->Children())
        top = std::max(top, child->level + child->levelsCount);
    root->levelsCount = top;
    return previous;
}

void NodesInfoMng::Init()
{
    if (root) {
        root->BuildNamePaths(true);
        root->BuildSlotPaths(true);
    }
    buildings.clear();
    if (root)
        root->ForEachInTree([this](NodeInfo& node) {
            if (node.GetKind() == NodeInfo::kBuilding) buildings.push_back(static_cast<NodeInfoBuilding*>(&node));
        });
    modelTable.clear();
    if (root) LinkSceneNodes(root->sceneNode, *root);
    InitDestructibles();
    ShowLevel(levelCount - 1);
    if (root) ComputeBoxes(*root, true);
    AssignFieldsToNodes();
    soundNodes.clear();
    if (!root) return;
    root->ForEachInTree([this](NodeInfo& node) {
        if (!node.sounds.empty()) {
            node.StartAllSounds();
            soundNodes.push_back(&node);
        }
        if (!node.effects.empty()) node.StartEffects();
    });
    lastSoundUpdate = 0;
}

// A destructible object whose parent's scene node holds more children than
// its parent has objects (a prebuilt map's wrapper nodes) is tied to the
// plain node at its place: the model moves to the end of its parent's
// children and the object takes that node's first plain child as its model.
void NodesInfoMng::LinkSceneNodes(jrx::SceneNode* model, NodeInfo& node)
{
    jrx::SceneNode* entry = model;
    jrx::SceneNode* group = model ? model->GetParent() : nullptr;
    if (node.GetKind() == NodeInfo::kDestruct && node.parent && group) {
        int n = static_cast<int>(node.parent->Children().size());
        if (ChildOfKind(*group, 0, jrx::SceneNode::kModelNode)) ++n;
        if (n < group->GetChildCount()) {
            if (jrx::SceneNode* wrapper = ChildOfKind(*group, n, kPlainKind)) {
                group->RemoveChild(model, false);
                group->AddChild(model, nullptr, false);
                node.sceneNode = ChildOfKind(*wrapper, 0, kPlainKind);
                entry = wrapper;
            }
        }
    }
    if (entry) modelTable[entry] = &node;
    for (const std::unique_ptr<NodeInfo>& child : node.Children()) LinkSceneNodes(child->sceneNode, *child);
}

void NodesInfoMng::InitDestructibles()
{
    std::vector<NodeInfo*> destructibles;
    CollectByKind(NodeInfo::kDestruct, destructibles);
    for (NodeInfo* node : destructibles) {
        node->AsDestruct()->UpdateMarker(TactGame::GetTactScene());
        Refresh(node, true, false, false);
    }
}

void NodesInfoMng::ComputeBoxes(NodeInfo& node, bool recursive) const
{
    if (node.sceneNode) ModelWorldBox(*node.sceneNode, node.bounds);
    if (recursive)
        for (const std::unique_ptr<NodeInfo>& child : node.Children()) ComputeBoxes(*child, true);
}

void NodesInfoMng::AssignFieldsToNodes()
{
    FieldMng* grid = TactGame::GetFieldMng();
    if (!grid) return;
    for (Field& field : grid->Cells()) field.nodeInfo = NodeOfModel(field.node, true);
    if (!root) return;
    root->ForEachInTree([](NodeInfo& node) { node.ownFieldCount = node.subtreeFieldCount = 0; });
    for (Field& field : grid->Cells())
        if (field.nodeInfo) ++field.nodeInfo->ownFieldCount;
    // Children before their parent: a post-order sum over the tree.
    auto sum = [](auto& self, NodeInfo& node) -> int32_t {
        node.subtreeFieldCount = node.ownFieldCount;
        for (const std::unique_ptr<NodeInfo>& child : node.Children()) node.subtreeFieldCount += self(self, *child);
        return node.subtreeFieldCount;
    };
    sum(sum, *root);
    root->ForEachInTree([](NodeInfo& node) {
        node.fields.clear();
        node.fields.reserve(static_cast<size_t>(node.ownFieldCount));
    });
    for (Field& field : grid->Cells())
        if (field.nodeInfo) field.nodeInfo->fields.push_back(&field);
}

int NodesInfoMng::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    constexpr int kBothGroups = 3;
    return jrx::MDSRecordOf(this, flags, archive, "NodesInfoMng", fieldName, objFlags,
                            jrx::MDSField("NodeInfo", root).InGroups(kBothGroups),
                            jrx::MDSField("actualMainLevel", actualMainLevel).InGroups(kBothGroups));
}

void NodesInfoMng::OnBeforeLoad(int /*objFlags*/) { nodesBeforeLoad = CountNodes(); }

size_t NodesInfoMng::CountNodes() const
{
    size_t count = 0;
    if (root) root->ForEachInTree([&count](NodeInfo&) { ++count; });
    return count;
}

// A save whose tree has another shape than the set-up's replaced nodes the
// manager's lists point to: they are made anew, as for a new tree.
void NodesInfoMng::OnAfterLoad(int /*objFlags*/)
{
    if (CountNodes() != nodesBeforeLoad) {
        SetRoot(std::move(root));
        Init();
    }
    InitDestructibles();
    if (root) {
        root->BuildNamePaths(true);
        root->BuildSlotPaths(true);
        ComputeBoxes(*root, true);
    }
    FieldMng* grid = TactGame::GetFieldMng();
    TactScene* scene = TactGame::GetTactScene();
    if (!grid || !scene || grid->RecomputedFields().empty()) return;
    grid->RecomputeRecorded(*scene);
    std::vector<Field*> changed = grid->RecomputedCells();
    if (LogicNodeTree* graph = TactGame::GetLogicNodeTree()) graph->UpdateAfterChange(changed);
    if (ShapeMng* shapes = TactGame::GetShapeMng()) shapes->RecomputePassWords(changed);
}

// --- levels -------------------------------------------------------------------------------------

bool NodesInfoMng::ShowLevel(int32_t level)
{
    if (level < 0 || level >= levelCount) return false;
    if (root) SetLevelVisibility(*root, level);
    if (CameraMng* cameras = TactGame::Exists() ? TactGame::GetCameraMng() : nullptr) cameras->OnViewLevelChanged();
    actualMainLevel = level;
    for (NodeInfoBuilding* building : buildings) building->currentLevel = level;
    RefreshUnits();
    return true;
}

// The level is changed by ShowLevel itself, so that the camera manager is
// told of the change from the level shown before.
bool NodesInfoMng::LevelUp()
{
    return ShowLevel(actualMainLevel + 1 < levelCount ? actualMainLevel + 1 : actualMainLevel);
}

bool NodesInfoMng::LevelDown() { return ShowLevel(actualMainLevel - 1 >= 0 ? actualMainLevel - 1 : actualMainLevel); }

// A storey (levelsCount 1) is cut away while the shown level is below it;
// levels are visual only, so the storey is hidden, not disabled: it keeps
// its collision.
void NodesInfoMng::SetLevelVisibility(NodeInfo& node, int32_t level) const
{
    if (node.GetKind() == NodeInfo::kBuilding) static_cast<NodeInfoBuilding&>(node).currentLevel = level;
    if (node.levelsCount != 1) {
        for (const std::unique_ptr<NodeInfo>& child : node.Children()) SetLevelVisibility(*child, level);
        return;
    }
    TactScene* scene = TactGame::GetTactScene();
    if (!scene) return;
    if (level < node.level)
        scene->HideNode(node.sceneNode);
    else
        scene->ShowNode(node.sceneNode);
}

int NodesInfoMng::UpdateLevelForUnit(int index, bool force)
{
    UnitMng* units = TactGame::GetUnitMng();
    TactUnit* unit = units ? units->GetUnit(index) : nullptr;
    if (!unit) return 0;
    const jrx::SceneNode* model = nullptr;
    const int32_t level = UnitLevel(*unit, model);
    NodeInfoBuilding* building = nullptr;
    const int result = root ? FindBuildingOfModel(*root, level, model, building) : -1;
    if (unit->building && !building) SetLevelVisibility(*unit->building, actualMainLevel);
    if (force || level != actualMainLevel) ShowLevel(level);
    unit->building = building;
    if (building) actualMainLevel = level;
    RefreshUnits();
    return result;
}

// Depth first below `node`: the object whose model is `model`. On the way
// back up every building shows `level`, the last one met being the
// outermost.
int NodesInfoMng::FindBuildingOfModel(NodeInfo& node, int32_t level, const jrx::SceneNode* model,
                                      NodeInfoBuilding*& outermost) const
{
    for (const std::unique_ptr<NodeInfo>& child : node.Children()) {
        int result = child->sceneNode == model ? level : FindBuildingOfModel(*child, level, model, outermost);
        if (result == -1) continue;
        if (child->GetKind() == NodeInfo::kBuilding) {
            SetLevelVisibility(*child, level);
            outermost = static_cast<NodeInfoBuilding*>(child.get());
            result = kInBuilding;
        }
        return result;
    }
    return -1;
}

// A player unit looks ahead: its field and the next fields in the
// direction its step faces; any other unit counts the fields it covers.
int32_t NodesInfoMng::UnitLevel(TactUnit& unit, const jrx::SceneNode*& model) const
{
    FieldMng* grid = TactGame::GetFieldMng();
    const Field* field = grid ? grid->GetField(unit.GetFieldId()) : nullptr;
    int32_t best = -1;
    auto consider = [&](const Field& cell) {
        if (cell.level > best) best = cell.level, model = cell.node;
    };
    if (!field) return 0;
    if (unit.placed && IsInPlayerCurrentSquad(unit)) {
        const int facing = unit.GetDirection();
        for (int step = 0; field && step <= kFieldsAhead; ++step) {
            consider(*field);
            field = IsDirection(facing) ? field->neighb[facing] : nullptr;
        }
        return best;
    }
    std::vector<Field*> covered;
    if (const ShapeMng* shapes = TactGame::GetShapeMng()) shapes->GetCoveredFields(*field, unit.GetShapeId(), covered);
    if (covered.empty()) consider(*field);
    for (const Field* cell : covered) consider(*cell);
    return best;
}

void NodesInfoMng::AssignUnitsToBuildings()
{
    UnitMng* units = TactGame::GetUnitMng();
    FieldMng* grid = TactGame::GetFieldMng();
    const ShapeMng* shapes = TactGame::GetShapeMng();
    if (!units || !grid || !shapes) return;
    for (const std::unique_ptr<TactUnit>& unit : units->GetUnits()) {
        if (!unit->placed) continue;
        const Field* field = grid->GetField(unit->GetFieldId());
        std::vector<Field*> covered;
        if (field) shapes->GetCoveredFields(*field, unit->GetShapeId(), covered);
        const Field* highest = nullptr;
        for (const Field* cell : covered)
            if (!highest || cell->level > highest->level) highest = cell;
        NodeInfo* node = highest ? highest->nodeInfo : nullptr;
        while (node && node->GetKind() != NodeInfo::kBuilding) node = node->parent;
        unit->building = node;
    }
}

void NodesInfoMng::RefreshUnits() const
{
    // A unit above the shown level disappears, one below it comes back.
    if (UnitMng* units = TactGame::GetUnitMng()) units->RefreshForLevel();
}

// --- lookups ------------------------------------------------------------------------------------

NodeInfo* NodesInfoMng::NodeOfModel(const jrx::SceneNode* model, bool searchChildren) const
{
    if (!model || !TactGame::GetTactScene()) return nullptr;
    if (const auto found = modelTable.find(model); found != modelTable.end()) return found->second;
    if (!searchChildren) return nullptr;
    for (int i = 0; i < model->GetChildCount(); ++i)
        if (NodeInfo* node = NodeOfModel(model->GetChild(i), true)) return node;
    return nullptr;
}

NodeInfo* NodesInfoMng::FindNodeByName(int32_t kind, const char* name) const
{
    if (!root || !name) return nullptr;
    if (EqualsIgnoringAsciiCase(name, kMisspeltDoorName)) name = kDoorNodeName;
    NodeInfo* found = nullptr;
    root->ForEachInTree([&](NodeInfo& node) {
        if (!found && node.GetKind() == kind && EqualsIgnoringAsciiCase(node.slotPath.CStr(), name)) found = &node;
    });
    return found;
}

void NodesInfoMng::CollectByKind(int32_t mask, std::vector<NodeInfo*>& out) const
{
    out.clear();
    if (!root) return;
    root->ForEachInTree([&](NodeInfo& node) {
        if (node.GetKind() & mask) out.push_back(&node);
    });
}

void NodesInfoMng::UpdateSounds(const jrx::SVec3& point)
{
    const uint32_t now = plat::GetTickCount();
    if (now - lastSoundUpdate < kSoundUpdateInterval) return;
    for (NodeInfo* node : soundNodes) node->UpdateSounds(point);
    lastSoundUpdate = now;
}
