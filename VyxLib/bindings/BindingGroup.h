#pragma once
// CBindingGroup: a named group of bindings and sub-groups. The group owns
// both lists and deletes their members with itself; it also links them as
// its command-target children, so events routed to the group reach its
// bindings in link order (the first functor binding whose kind and match
// succeed takes a key or mouse event). Linking gives no ownership and
// ownership needs no link: a member may hang below other parents as well,
// or only there.
//
// The group tree is found through the command-target parents: a group's
// parent group is its current parent when that is a group, so inside a
// routing pass it is the group the event came through. Plain groups handle
// no event. Main thread only.
#include <memory>
#include <vector>

#include "VyxLib/bindings/BasicBinding.h"

class CControlBinding;

class CBindingGroup : public CCmdTarget {
public:
    // The caption defaults to the name; null texts are empty.
    explicit CBindingGroup(const char* name = nullptr, const char* caption = nullptr);
    // Name, caption and clones of every binding and sub-group, in order; a
    // clone is linked below the copy when its original hangs below `other`
    // (as its current parent), else it is only listed.
    CBindingGroup(const CBindingGroup& other);
    CBindingGroup& operator=(const CBindingGroup&) = delete;
    // Deletes the bindings, then the sub-groups, in list order.
    ~CBindingGroup() override;

    // "CBindingGroup"; kind of "CBindingGroup".
    const char* GetClassName() const override;
    bool IsKindOf(const char* name) const override;
    virtual std::unique_ptr<CBindingGroup> Clone() const;
    // The parent group's FindTarget, or null without a parent group.
    virtual CCmdTarget* FindTarget(const char* className);
    // The first control group named `name` that a sub-group finds, in list
    // order; null when none. A plain group never answers itself.
    virtual CControlBinding* FindGroup(const char* name);

    // Takes `binding` into the list and links it last among the children,
    // unless it already has a current parent (the link then stays as it
    // is). Answers true.
    bool AddBinding(std::unique_ptr<CBasicBinding> binding);
    // Takes `group` into the list; with `link`, links it as AddBinding does.
    // Answers true.
    bool AddGroup(std::unique_ptr<CBindingGroup> group, bool link);
    // Takes the first occurrence of `group` out of the list and unlinks it
    // when this group is its current parent; hands it back undeleted. Null,
    // and nothing changed, when it is not listed.
    std::unique_ptr<CBindingGroup> RemoveGroup(CBindingGroup* group);
    // The current parent when it is a group, else null.
    CBindingGroup* GetParentGroup() const;
    // The last group reached through GetParentGroup; this group without one.
    CBindingGroup* GetRootGroup();
    void DeleteBindings();
    void DeleteGroups();

    const tvk::CString& GetName() const { return names.name; }
    const tvk::CString& GetCaption() const { return names.caption; }
    int GetBindingCount() const { return int(bindings.size()); }
    CBasicBinding* GetBinding(int index) const { return bindings[index].get(); }
    int GetGroupCount() const { return int(groups.size()); }
    CBindingGroup* GetGroup(int index) const { return groups[index].get(); }

private:
    SBindingNames names;
    std::vector<std::unique_ptr<CBasicBinding>> bindings;
    std::vector<std::unique_ptr<CBindingGroup>> groups;
};

// The current parent of `node` (CCmdTarget::GetParent(-1)) when it is of
// kind "CBindingGroup", else null.
CBindingGroup* GetCurrentParentGroup(const CCmdTarget& node);
