#include "TactGameLib/nodes/LogicNode.h"

#include <GL/gl.h>

#include <algorithm>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/nodes/NodeInfo.h"
#include "VyxLib/random/StratRandom.h"

namespace {

// Subdivision stops after this many regions per node.
constexpr int kMaxRegions = 100;
// Children with fewer own fields (and no children) merge into their parent.
constexpr int32_t kSmallestChild = 5;

// The grey levels of the nodes' debug colours: a sequence of its own, so
// that the graph draws alike on every build.
float NextGrey()
{
    static uint32_t seed = 1;
    seed = seed * 0x45C82BE5u - 0x2D09A4ABu;
    return static_cast<float>((seed >> 16) & 0x7FFF) / 32768.0f;
}

// The flood's and the passage runs' working lists live as long as the
// program and are only emptied before each use.
std::vector<Field*>& RegionBuffer()
{
    static std::vector<Field*> buffer;
    return buffer;
}

std::vector<Field*>& RunBuffer()
{
    static std::vector<Field*> buffer;
    return buffer;
}

const std::vector<Field*> kNoFields;

}  // namespace

LogicNode::LogicNode(LogicNode* parentNode, int32_t nodeKind) : kind(nodeKind), parent(parentNode)
{
    const float grey = NextGrey();
    debugColour = {grey, grey, grey};
}

LogicNode::~LogicNode() = default;

const std::vector<Field*>& LogicNode::OwnFields() const { return fields ? *fields : kNoFields; }

bool LogicNode::IsInside(const LogicNode* node, const LogicNode* ancestor)
{
    for (; node; node = node->parent)
        if (node == ancestor) return true;
    return false;
}

void LogicNode::InitFromNodeInfo(NodeInfo& info)
{
    kind = info.logInfo;
    baseName = info.name.CStr();
    info.logicNode = this;
    AddFields(info.fields);
    int cursor = 0;
    while (NodeInfo* child = info.NextChild(cursor)) AddChildFromNodeInfo(child);
}

// Objects of no logical type belong to this node with their subtree; ground,
// pavement and buildings become child nodes; doors and trample take no node.
void LogicNode::AddChildFromNodeInfo(NodeInfo* info)
{
    if (!info || info->subtreeFieldCount == 0) return;
    switch (info->logInfo) {
    case NodeInfo::ltNone: {
        info->logicNode = this;
        AddFields(info->fields);
        int cursor = 0;
        while (NodeInfo* child = info->NextChild(cursor)) AddChildFromNodeInfo(child);
        break;
    }
    case NodeInfo::ltGround:
    case NodeInfo::ltPavement:
    case NodeInfo::ltBuilding:
        children.push_back(std::make_unique<LogicNode>(this, info->logInfo));
        children.back()->InitFromNodeInfo(*info);
        break;
    default: break;
    }
}

void LogicNode::AddFields(const std::vector<Field*>& list)
{
    if (!fields) fields = std::make_unique<std::vector<Field*>>();
    fields->reserve(fields->size() + list.size());
    for (Field* field : list) {
        if (!field) continue;
        field->logicNode = this;
        fields->push_back(field);
    }
}

void LogicNode::Subdivide()
{
    const size_t before = children.size();
    bool splitOff = false;
    std::vector<Field*>& region = RegionBuffer();
    for (int round = 0; round < kMaxRegions; ++round) {
        const std::vector<Field*>& own = OwnFields();
        const auto seed = std::find_if(own.begin(), own.end(),
                                       [](const Field* f) { return f->passable && f->logicType != Field::kLogicDoor; });
        if (seed == own.end()) break;
        const int32_t type = (*seed)->logicType;
        CollectRegion(**seed, region);
        if (region.size() < own.size()) {
            SplitRegion(region, type);
            splitOff = true;
            continue;
        }
        if (splitOff) {
            SplitRegion(region, type);
        } else {
            for (Field* field : region) field->logicNode = this;
        }
        break;
    }
    for (size_t i = 0; i < before; ++i) children[i]->Subdivide();
}

// Breadth first over orthogonal adjacency among this node's fields; a null
// logicNode marks a collected field. The region grows from passable fields
// into every field of the seed's type, from impassable ones only into
// impassable ones, takes door fields from anywhere and never grows out of a
// door field into the seed's type.
void LogicNode::CollectRegion(Field& seed, std::vector<Field*>& region)
{
    region.assign(1, &seed);
    seed.logicNode = nullptr;
    for (size_t i = 0; i < region.size(); ++i) {
        const Field& from = *region[i];
        for (const int d : kOrthogonal) {
            Field* next = from.neighb[d];
            if (!next || next->logicNode != this) continue;
            const bool sameType = next->logicType == seed.logicType && from.logicType != Field::kLogicDoor &&
                                  (from.passable || !next->passable);
            if (!sameType && next->logicType != Field::kLogicDoor) continue;
            next->logicNode = nullptr;
            region.push_back(next);
        }
    }
}

void LogicNode::SplitRegion(const std::vector<Field*>& region, int32_t type)
{
    const int32_t childKind = type == 1 ? 1 : type == 4 ? 2 : 3;
    auto child = std::make_unique<LogicNode>(this, childKind);
    const NodeInfo* info = region.front()->nodeInfo;
    child->baseName = info ? info->name.CStr() : "";
    child->AddFields(region);
    children.push_back(std::move(child));
    std::erase_if(*fields, [this](const Field* f) { return f->logicNode != this; });
}

void LogicNode::MergeSmallChildren(NodeInfo* infoRoot)
{
    for (auto it = children.begin(); it != children.end();) {
        LogicNode& child = **it;
        if (child.OwnFieldCount() >= kSmallestChild || !child.children.empty()) {
            ++it;
            continue;
        }
        AddFields(child.OwnFields());
        // Map objects built into the merged node name the node that took its fields.
        if (infoRoot)
            infoRoot->ForEachInTree([&child, this](NodeInfo& info) {
                if (info.logicNode == &child) info.logicNode = this;
            });
        it = children.erase(it);
    }
    for (const std::unique_ptr<LogicNode>& child : children) child->MergeSmallChildren(infoRoot);
}

void LogicNode::ComputeCountsAndBounds()
{
    fieldCount = OwnFieldCount();
    for (const std::unique_ptr<LogicNode>& child : children) {
        child->ComputeCountsAndBounds();
        fieldCount += child->fieldCount;
    }
    minX = minY = minZ = sizeX = sizeY = sizeZ = 0;
    const std::vector<Field*>& own = OwnFields();
    if (own.empty()) return;
    int32_t maxX = own.front()->x, maxY = own.front()->y, maxZ = static_cast<int32_t>(own.front()->height);
    minX = maxX, minY = maxY, minZ = maxZ;
    for (const Field* field : own) {
        const int32_t z = static_cast<int32_t>(field->height);
        minX = std::min<int32_t>(minX, field->x), maxX = std::max<int32_t>(maxX, field->x);
        minY = std::min<int32_t>(minY, field->y), maxY = std::max<int32_t>(maxY, field->y);
        minZ = std::min(minZ, z), maxZ = std::max(maxZ, z);
    }
    sizeX = maxX - minX, sizeY = maxY - minY, sizeZ = maxZ - minZ;
}

bool LogicNode::BordersOtherNode(const Field& field, int32_t d) const
{
    const Field* across = field.GetNeighbour(d);
    return field.logicNode == this && across && across->logicNode && across->logicNode != this;
}

// The pathfinder's heap index marks fields already in a run: -1 free, 0
// taken. A run holds only fields that border another node in the run's
// direction, so those alone are walked and cleared again for each
// direction; every field of the node is cleared once, before.
void LogicNode::BuildPassages(bool recursive)
{
    passageGroups.clear();
    if (OwnFieldCount() > 0) {
        for (Field* field : *fields) field->ResetSearchMarks();
        std::vector<Field*> edge;
        for (const int d : kOrthogonal) {
            const int32_t axis = d == 0 || d == 4 ? 1 : 2;
            edge.clear();
            for (Field* field : *fields)
                if (BordersOtherNode(*field, d)) edge.push_back(field);
            for (Field* field : edge)
                if (field->heapIndex != 0)
                    if (std::unique_ptr<Passage> passage = MakePassage(*field, d, axis)) AddPassage(std::move(passage));
            for (Field* field : edge) field->ResetSearchMarks();
        }
    }
    if (recursive)
        for (const std::unique_ptr<LogicNode>& child : children) child->BuildPassages(true);
}

std::unique_ptr<Passage> LogicNode::MakePassage(Field& start, int32_t d, int32_t axis)
{
    if (start.heapIndex == 0 || start.logicNode != this) return nullptr;
    const Field* across = start.GetNeighbour(d);
    if (!across || !across->logicNode || across->logicNode == this) return nullptr;
    LogicNode* to = across->logicNode;
    auto passage = std::make_unique<Passage>(this, to, d, axis);
    std::vector<Field*>& run = RunBuffer();
    run.assign(1, &start);
    const int scans[2] = {axis == 1 ? 2 : 4, axis == 1 ? 6 : 0};
    for (const int scan : scans) {
        for (Field* next = start.GetNeighbour(scan); next; next = next->GetNeighbour(scan)) {
            const Field* nextAcross = next->GetNeighbour(d);
            if (next->heapIndex == 0 || next->logicNode != this || !nextAcross || nextAcross->logicNode != to) break;
            next->heapIndex = 0;
            run.push_back(next);
        }
    }
    std::sort(run.begin(), run.end(), [axis](const Field* a, const Field* b) {
        return axis == 1 ? std::pair(a->x, a->y) < std::pair(b->x, b->y)
                         : std::pair(a->y, a->x) < std::pair(b->y, b->x);
    });
    passage->fields = run;
    return passage;
}

void LogicNode::AddPassage(std::unique_ptr<Passage> passage)
{
    auto group = std::find_if(passageGroups.begin(), passageGroups.end(),
                              [&passage](const std::unique_ptr<PassageGroup>& g) { return g->to == passage->to; });
    if (group == passageGroups.end()) {
        passageGroups.push_back(std::make_unique<PassageGroup>());
        passageGroups.back()->to = passage->to;
        group = passageGroups.end() - 1;
    }
    passage->indexInGroup = static_cast<int32_t>((*group)->passages.size());
    (*group)->passages.push_back(std::move(passage));
}

// The draw spans the whole subtree, but only the children's own fields can
// take it: a draw that lands on this node's own share finds no child and
// gives null.
Field* LogicNode::GetRandomField(bool spread) const
{
    const LogicNode* node = this;
    tvk::CRandomLcg& random = TactGame::GetRandom();
    for (;;) {
        if (node->fieldCount == 0) return nullptr;
        if (!spread || node->children.empty()) break;
        int r = NRand(random, node->fieldCount);
        const LogicNode* chosen = nullptr;
        for (const std::unique_ptr<LogicNode>& child : node->children) {
            r -= child->OwnFieldCount();
            if (r < 0) {
                chosen = child.get();
                break;
            }
        }
        if (!chosen) return nullptr;
        node = chosen;
    }
    const std::vector<Field*>& own = node->OwnFields();
    return own.empty() ? nullptr : own[static_cast<size_t>(NRand(random, static_cast<int>(own.size())))];
}

Field* LogicNode::GetRandomStandField(int shape, int height, bool spread, int tries) const
{
    for (int i = 0; i < tries; ++i)
        if (Field* field = GetRandomField(spread); field && field->CanStand(shape, height)) return field;
    return nullptr;
}
