/*
 * Keeps a tree whose links are held at both ends: the parent's ordered vector, and the child's own
 * parent, desktop and index fields. AddChild and InsertChild write these links before running the
 * child's hooks; RemoveChild breaks them again, and DeleteChildren empties the vector before
 * deleting. A root points at itself, so climbs end at that self-link. The class protocol, property
 * and graphics methods are plain defaults that derived classes override.
 */
#include "jrxkit/gui/base/GUIHierarchyObject.h"

#include <algorithm>
#include <cstring>

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/manager/WndManager.h"

namespace {

const char kHierarchyObjectClassName[] = "CGUIHierarchyObject";

}  // namespace

CGUIHierarchyObject::CGUIHierarchyObject(DesktopWnd* desktop) : desktop(desktop), parent(this) {}

// The copy names the source's parent and index, but that parent's list does not contain it. Adding
// the copy to a parent overwrites parent, desktop and index together.
CGUIHierarchyObject::CGUIHierarchyObject(const CGUIHierarchyObject& other)
    : name(other.name),
      desktop(other.desktop),
      // A copied top-level node must not point at its source.
      parent(other.parent == &other ? this : other.parent),
      indexInParent(other.indexInParent)
{}

CGUIHierarchyObject::~CGUIHierarchyObject() = default;

void CGUIHierarchyObject::GetClassName(tvk::CString& out) const { out = kHierarchyObjectClassName; }

bool CGUIHierarchyObject::IsClass(const char* className) const
{
    return className && std::strcmp(className, kHierarchyObjectClassName) == 0;
}

bool CGUIHierarchyObject::IsKindOf(const char* className) const { return IsClass(className); }

void CGUIHierarchyObject::SetBoolProperty(const tvk::CString&, bool) {}
void CGUIHierarchyObject::SetStringProperty(const tvk::CString&, const tvk::CString&) {}
void CGUIHierarchyObject::SetColourProperty(const tvk::CString&, int, int, int, int) {}
void CGUIHierarchyObject::SetFloatProperty(const tvk::CString&, float) {}
void CGUIHierarchyObject::SetIntProperty(const tvk::CString&, int32_t) {}

// Reads the caller's variable, so it must be initialised: a default stored there beforehand comes
// back for a name no override handles. A null `out` gives false.
bool CGUIHierarchyObject::GetBoolProperty(const tvk::CString&, bool* out) { return out ? *out : false; }

tvk::CString& CGUIHierarchyObject::GetStringProperty(const tvk::CString&, tvk::CString& out) { return out; }

void CGUIHierarchyObject::GetColourProperty(const tvk::CString&, int*, int*, int*, int*) {}

float CGUIHierarchyObject::GetFloatProperty(const tvk::CString&, float* out) { return out ? *out : 0.0f; }

int32_t CGUIHierarchyObject::GetIntProperty(const tvk::CString&, int32_t* out) { return out ? *out : 0; }

void CGUIHierarchyObject::SetEnumProperty(const tvk::CString&, const tvk::CString&) {}

tvk::CString& CGUIHierarchyObject::GetEnumProperty(const tvk::CString&, tvk::CString& out) { return out; }

GUIPropertyList& CGUIHierarchyObject::ListProperties(GUIPropertyList& list) { return list; }

void CGUIHierarchyObject::MarkForCollection(bool, bool) {}
void CGUIHierarchyObject::ReleaseGraphics(bool, bool, bool) {}

CGUIWndManager* CGUIHierarchyObject::GetManager() const { return desktop ? desktop->GetGUI() : nullptr; }

CGUIHierarchyObject* CGUIHierarchyObject::FindChild(const char* wanted) const
{
    const char* text = wanted ? wanted : "";
    for (CGUIHierarchyObject* child : children)
        if (child && child->name.Equals(text)) return child;
    return nullptr;
}

CGUIHierarchyObject* CGUIHierarchyObject::FindChildRecursive(const char* wanted) const
{
    // All direct children are compared before any subtree is entered. With children A and "Ok",
    // where A holds another "Ok", the answer is the direct child, although A comes first.
    if (CGUIHierarchyObject* direct = FindChild(wanted)) return direct;
    for (CGUIHierarchyObject* child : children)
        if (CGUIHierarchyObject* found = child ? child->FindChildRecursive(wanted) : nullptr) return found;
    return nullptr;
}

CGUIHierarchyObject* CGUIHierarchyObject::GetTopLevel() const
{
    // Only a self-link or a null ends this climb. A longer cycle would have no end, so a node must
    // not be attached beneath its own descendant.
    const CGUIHierarchyObject* node = this;
    while (node && node->parent != node) node = node->parent;
    return const_cast<CGUIHierarchyObject*>(node);
}

void CGUIHierarchyObject::SetParent(CGUIHierarchyObject* newParent)
{
    parent = newParent;
    // A null parent leaves the old desktop in place, so GetManager still works. Descendants keep
    // their desktop pointers unless an OnAttached override passes the new one on.
    if (newParent) desktop = newParent->desktop;
    OnAttached();
}

void CGUIHierarchyObject::MarkDepthOrderDirty() const
{
    if (CGUIWndManager* manager = GetManager()) manager->SetDepthOrderDirty();
}

// The links are written first because OnAttached and PostLoad may look up the parent, the desktop
// or the manager. `child` must not be null; InsertChild checks that.
void CGUIHierarchyObject::Attach(CGUIHierarchyObject* child, bool postLoad)
{
    child->parent = this;
    child->desktop = desktop;
    child->OnAttached();
    if (postLoad) child->PostLoad();
    child->MarkForCollection(false, false);
}

// The child must not be listed under any parent yet: nothing here takes it out of another list,
// and two lists holding it would both delete it.
void CGUIHierarchyObject::AddChild(CGUIHierarchyObject* child, bool postLoad)
{
    if (!child) return;
    children.push_back(child);
    child->indexInParent = int32_t(children.size()) - 1;
    child->parent = this;
    child->desktop = desktop;
    child->OnAttached();
    MarkDepthOrderDirty();
    if (postLoad) child->PostLoad();
    child->MarkForCollection(false, false);
}

void CGUIHierarchyObject::InsertChild(int index, CGUIHierarchyObject* child, bool postLoad)
{
    if (!child) return;
    const int count = int(children.size());
    // With three children, index 3 appends, and so do -1 and 7, which both become 3.
    const int place = index >= 0 && index <= count ? index : count;
    children.insert(children.begin() + place, child);
    child->indexInParent = place;
    Attach(child, postLoad);
    Renumber();
    MarkDepthOrderDirty();
}

void CGUIHierarchyObject::Renumber()
{
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i]) children[i]->indexInParent = int32_t(i);
}

CGUIHierarchyObject* CGUIHierarchyObject::RemoveChild(CGUIHierarchyObject* child)
{
    const auto it = std::find(children.begin(), children.end(), child);
    const bool mine = it != children.end();
    if (mine) children.erase(it);
    // Runs while the child's parent pointer is still set, so an override can still climb to the
    // top level.
    if (child) child->ReleaseGraphics(false, false, false);
    // A node that was not listed here may belong to another parent, so its links stay untouched.
    if (mine) {
        // Detached: the child may outlive this node, and its destructor
        // must not climb to a parent that is gone.
        child->parent = child;
        child->indexInParent = -1;
    }
    Renumber();
    return child;
}

void CGUIHierarchyObject::DeleteChildren()
{
    // Comes before the swap, since an override that walks the children would find the list empty
    // afterwards.
    ReleaseGraphics(false, true, false);
    // Taken out first, so that a child's destructor never sees itself
    // listed in a half-deleted list.
    std::vector<CGUIHierarchyObject*> doomed;
    doomed.swap(children);
    for (CGUIHierarchyObject* child : doomed) delete child;
}

void CGUIHierarchyObject::AddChildHidden(bool hide, CGUIHierarchyObject* child)
{
    AddChild(child, true);
    // AddChild ignores a null child, so null can get this far. Hiding comes last, once PostLoad
    // has completed the child.
    if (hide && child) child->HideOnAdd();
}
