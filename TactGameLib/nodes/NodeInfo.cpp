/*
 * Maintains the tree of map objects: linking children, keeping levels and level counts consistent,
 * computing boxes and composing paths. AddChild hands ownership to the parent's list and leaves a
 * plain back pointer in the child, which the upward walks follow. Paths are composed from the
 * parent's stored path, so a parent's must be built before its children's.
 */
#include "TactGameLib/nodes/NodeInfo.h"

#include <algorithm>

namespace {

// The parent's path, "/" and the own name; the name alone for the root.
tvk::CString JoinedPath(const tvk::CString* parentPath, const tvk::CString& own)
{
    if (!parentPath) return own;
    tvk::CString joined = *parentPath;
    joined.AppendChar('/');
    joined.AppendString(own);
    return joined;
}

}  // namespace

NodeInfo::NodeInfo(int32_t ownKind) : kind(ownKind) {}

NodeInfo::NodeInfo(int32_t ownKind, NodeInfo* parentNode, const SNodeInfoPlace& place)
    : sceneNode(place.sceneNode),
      size(place.size),
      position(place.position),
      level(place.level),
      levelsCount(place.levelsCount),
      furniture(place.furniture),
      parent(parentNode),
      kind(ownKind)
{
    ComputeBounds();
}

NodeInfo::~NodeInfo() { ReleaseSounds(); }

NodeInfo* NodeInfo::AddChild(std::unique_ptr<NodeInfo> child)
{
    NodeInfo* added = child.get();
    added->parent = this;
    children.push_back(std::move(child));
    // A child with 3 levels under a parent with 1 and a grandparent with 5 raises the parent to 3
    // and stops at the grandparent.
    for (NodeInfo* ancestor = this; ancestor && ancestor->levelsCount < added->levelsCount; ancestor = ancestor->parent)
        ancestor->levelsCount = added->levelsCount;
    if (added->level < level) added->ShiftLevels(level - added->level);
    return added;
}

void NodeInfo::ShiftLevels(int32_t delta)
{
    ForEachInTree([delta](NodeInfo& node) { node.level += delta; });
}

NodeInfo* NodeInfo::NextChild(int& cursor) const
{
    if (cursor < 0 || cursor >= static_cast<int>(children.size())) return nullptr;
    NodeInfo* child = children[static_cast<size_t>(cursor)].get();
    // With two children the cursor goes 0, 1, -1: the last child is still returned, and the next
    // call gives null.
    cursor = cursor + 1 < static_cast<int>(children.size()) ? cursor + 1 : -1;
    return child;
}

void NodeInfo::ComputeBounds()
{
    const jrx::SVec3 far = position + size;
    const float near[3] = {position.x, position.y, position.z}, farther[3] = {far.x, far.y, far.z};
    for (int axis = 0; axis < 3; ++axis) {
        // Size may be negative: position 10 and size -4 give maximum 10 and minimum 6.
        bounds[axis] = std::max(near[axis], farther[axis]);
        bounds[axis + 3] = std::min(near[axis], farther[axis]);
    }
}

void NodeInfo::AfterLoad()
{
    // Direct children only; deeper links need the call on their own parent.
    for (const std::unique_ptr<NodeInfo>& child : children) child->parent = this;
    ComputeBounds();
}

void NodeInfo::BuildNamePaths(bool recursive)
{
    namePath = JoinedPath(parent ? &parent->namePath : nullptr, name);
    if (recursive)
        for (const std::unique_ptr<NodeInfo>& child : children) child->BuildNamePaths(true);
}

void NodeInfo::BuildSlotPaths(bool recursive)
{
    slotPath = JoinedPath(parent ? &parent->slotPath : nullptr, slotName);
    if (recursive)
        for (const std::unique_ptr<NodeInfo>& child : children) child->BuildSlotPaths(true);
}

int32_t NodeInfo::EffectiveLogicalType(std::span<const int32_t> skip) const
{
    const NodeInfo* node = this;
    if (!parent || skip.empty()) return logInfo;
    while (node->parent && std::find(skip.begin(), skip.end(), node->logInfo) != skip.end()) node = node->parent;
    return node->logInfo;
}
