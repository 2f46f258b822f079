/*
 * Keeps a tree of binding groups in two structures at once: the unique_ptr lists own the members,
 * and the command-target links route events and lead upwards. Adding, removing and cloning must
 * treat the two separately, since a listed member may be linked elsewhere. FindGroup searches down
 * through the lists, while FindTarget and GetRootGroup climb through the current parents.
 */
#include "VyxLib/bindings/BindingGroup.h"

#include <algorithm>

#include "VyxLib/bindings/ControlBinding.h"

namespace {

// Clones the members of `source`'s list into `target`'s, linking a clone
// below `target` when its original hangs below `source`.
template <class TMember>
void CloneMembers(const CBindingGroup& source, const std::vector<std::unique_ptr<TMember>>& originals,
                  CBindingGroup& target, std::vector<std::unique_ptr<TMember>>& clones)
{
    for (const std::unique_ptr<TMember>& original : originals) {
        std::unique_ptr<TMember> clone = original->Clone();
        // The link is copied only if this group is the original's current parent; otherwise the
        // clone is owned but receives no events through the copy.
        if (original->GetParent(-1) == &source) target.AddChild(clone.get(), false, false);
        clones.push_back(std::move(clone));
    }
}

}  // namespace

CBindingGroup::CBindingGroup(const char* name, const char* caption) { names.Set(name, caption); }

CBindingGroup::CBindingGroup(const CBindingGroup& other) : CCmdTarget(), names(other.names)
{
    CloneMembers(other, other.bindings, *this, bindings);
    CloneMembers(other, other.groups, *this, groups);
}

CBindingGroup::~CBindingGroup()
{
    // Done while this group is still whole, because the members unlink themselves from it as they
    // are deleted.
    DeleteBindings();
    DeleteGroups();
}

const char* CBindingGroup::GetClassName() const { return "CBindingGroup"; }

bool CBindingGroup::IsKindOf(const char* name) const { return IsNameInList(name, {"CBindingGroup"}); }

std::unique_ptr<CBindingGroup> CBindingGroup::Clone() const { return std::make_unique<CBindingGroup>(*this); }

CCmdTarget* CBindingGroup::FindTarget(const char* className)
{
    // A plain group has no target of its own, so the question climbs until a group that overrides
    // this answers or the parents run out.
    CBindingGroup* parentGroup = GetParentGroup();
    return parentGroup ? parentGroup->FindTarget(className) : nullptr;
}

CControlBinding* CBindingGroup::FindGroup(const char* name)
{
    // Depth first: a match deep inside the first sub-group wins over a direct match in the second.
    for (const std::unique_ptr<CBindingGroup>& group : groups)
        if (CControlBinding* found = group->FindGroup(name)) return found;
    return nullptr;
}

bool CBindingGroup::AddBinding(std::unique_ptr<CBasicBinding> binding)
{
    if (!binding) return true;
    AddChild(binding.get(), false, false);
    bindings.push_back(std::move(binding));
    return true;
}

bool CBindingGroup::AddGroup(std::unique_ptr<CBindingGroup> group, bool link)
{
    if (!group) return true;
    if (link) AddChild(group.get(), false, false);
    groups.push_back(std::move(group));
    return true;
}

std::unique_ptr<CBindingGroup> CBindingGroup::RemoveGroup(CBindingGroup* group)
{
    const auto found =
        std::find_if(groups.begin(), groups.end(), [&](const auto& listed) { return listed.get() == group; });
    if (found == groups.end()) return nullptr;
    // Ownership is moved out first, so erase destroys only an empty pointer and not the group.
    std::unique_ptr<CBindingGroup> removed = std::move(*found);
    groups.erase(found);
    // A group that was listed without a link, or hangs below another parent, keeps its parent.
    if (removed->GetParent(-1) == this) RemoveChild(removed.get());
    return removed;
}

CBindingGroup* CBindingGroup::GetParentGroup() const { return GetCurrentParentGroup(*this); }

CBindingGroup* CBindingGroup::GetRootGroup()
{
    CBindingGroup* root = this;
    while (CBindingGroup* parentGroup = root->GetParentGroup()) root = parentGroup;
    return root;
}

void CBindingGroup::DeleteBindings()
{
    // Each binding unlinks itself from this group's children as it goes.
    for (std::unique_ptr<CBasicBinding>& binding : bindings) binding.reset();
    bindings.clear();
}

void CBindingGroup::DeleteGroups()
{
    for (std::unique_ptr<CBindingGroup>& group : groups) group.reset();
    groups.clear();
}

CBindingGroup* GetCurrentParentGroup(const CCmdTarget& node)
{
    CCmdTarget* parent = node.GetParent(-1);
    // The cast rests on the kind name alone, so only classes derived from CBindingGroup may answer
    // to it.
    return parent && parent->IsKindOf("CBindingGroup") ? static_cast<CBindingGroup*>(parent) : nullptr;
}
