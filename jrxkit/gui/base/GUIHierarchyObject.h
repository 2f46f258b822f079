#pragma once
// CGUIHierarchyObject: the root of the GUI class chain (hierarchy object,
// command target, drawable, window, control). A node of the window tree:
// a name, the desktop window it lives in, a parent and the ordered children
// it owns. A top-level window, and a detached node, is its own parent.
//
// The classes carry their own run-time class protocol: GetClassName, IsClass
// (exact name) and IsKindOf (own name or any base name, listed flat in each
// class). Never created on its own: every node is at least a CGUICmdTarget.
//
// Invariant: child i of p has parent p, index i and p's desktop; adding,
// inserting and removing renumber the children. A parent owns its children,
// but this class's destructor does not delete them: the window classes'
// destructors, or DeleteChildren, do. The children of a drawable are
// drawables. Main thread only.
#include <cstdint>
#include <vector>

#include "tvk/strings/String.h"

class CGUIWndManager;
class DesktopWnd;
struct SGUIPropertyInfo;
using GUIPropertyList = std::vector<SGUIPropertyInfo>;

class CGUIHierarchyObject {
public:
    CGUIHierarchyObject& operator=(const CGUIHierarchyObject&) = delete;

    // Class protocol.
    virtual void GetClassName(tvk::CString& name) const;
    virtual bool IsClass(const char* name) const;
    virtual bool IsKindOf(const char* name) const;

    // Properties by name, filled by the window classes. Here the setters do
    // nothing, the bool, float and int getters answer what `out` already
    // holds, the string and enum getters answer `out`, the colour getter
    // leaves its outputs, and ListProperties answers `list` unchanged.
    virtual void SetBoolProperty(const tvk::CString& name, bool value);
    virtual void SetStringProperty(const tvk::CString& name, const tvk::CString& text);
    virtual void SetColourProperty(const tvk::CString& name, int r, int g, int b, int a);
    virtual void SetFloatProperty(const tvk::CString& name, float value);
    virtual void SetIntProperty(const tvk::CString& name, int32_t value);
    virtual bool GetBoolProperty(const tvk::CString& name, bool* out);
    virtual tvk::CString& GetStringProperty(const tvk::CString& name, tvk::CString& out);
    virtual void GetColourProperty(const tvk::CString& name, int* r, int* g, int* b, int* a);
    virtual float GetFloatProperty(const tvk::CString& name, float* out);
    virtual int32_t GetIntProperty(const tvk::CString& name, int32_t* out);
    virtual void SetEnumProperty(const tvk::CString& name, const tvk::CString& text);
    virtual tvk::CString& GetEnumProperty(const tvk::CString& name, tvk::CString& out);
    virtual GUIPropertyList& ListProperties(GUIPropertyList& list);
    virtual void RegisterProperties() {}
    virtual void DeletePropertyDescs() {}

    // Frees the name and the children list, not the children.
    virtual ~CGUIHierarchyObject();

    // The first direct child whose name equals `name` exactly (null and ""
    // are the same), or null.
    virtual CGUIHierarchyObject* FindChild(const char* name) const;
    virtual bool IsTopLevel() const { return parent == this; }
    // Null only after SetParent(null).
    virtual CGUIHierarchyObject* GetParent() const { return parent; }
    // The ancestor that is its own parent (this for a top-level node), or
    // null when a null parent is met on the way up.
    virtual CGUIHierarchyObject* GetTopLevel() const;
    // Appends `child` (owned from now on), attaches it, marks the manager's
    // depth order dirty, runs its PostLoad when `postLoad` is set and marks
    // it for collection.
    virtual void AddChild(CGUIHierarchyObject* child, bool postLoad);
    // Inserts `child` before position `index` (0..count; other values
    // append), then as AddChild.
    virtual void InsertChild(int index, CGUIHierarchyObject* child, bool postLoad);
    // Withdraws the collected geometry, deletes every child, empties the list.
    virtual void DeleteChildren();
    // Takes `child` out of the list (later children move forward) and gives
    // ownership back to the caller, detached (its own parent, index -1), so
    // it may be re-parented or deleted at any time. A pointer that is no
    // child only has its geometry withdrawn. Answers `child`.
    virtual CGUIHierarchyObject* RemoveChild(CGUIHierarchyObject* child);
    // Called right after the node was attached to a parent.
    virtual void OnAttached() {}

    // Hooks of the derived layers that the tree operations run: completing
    // a loaded node, the graphics collection and the control's hide-on-add
    // step. Empty here.
    virtual void PostLoad() {}
    virtual void MarkForCollection(bool captionOnly, bool ownOnly);
    virtual void ReleaseGraphics(bool captionOnly, bool childrenOnly, bool ownOnly);
    virtual void HideOnAdd() {}

    void SetName(const tvk::CString& text) { name = text; }
    // The same from a C string (null is the empty name), without a temporary
    // string: readers name every control they create.
    void SetName(const char* text) { name = text; }
    const tvk::CString& GetName() const { return name; }
    DesktopWnd* GetDesktop() const { return desktop; }
    // The desktop window's GUI manager; null without a desktop or manager.
    CGUIWndManager* GetManager() const;
    // Null for an index outside the children.
    CGUIHierarchyObject* GetChild(int index) const
    {
        return index >= 0 && index < int(children.size()) ? children[size_t(index)] : nullptr;
    }
    int GetChildCount() const { return int(children.size()); }
    int GetIndexInParent() const { return indexInParent; }
    // FindChild on this node, then depth first through each child's subtree
    // in order; the node itself is never compared.
    CGUIHierarchyObject* FindChildRecursive(const char* name) const;
    // Stores the parent (null allowed), takes its desktop when not null,
    // then OnAttached. The parent's children list is not touched.
    void SetParent(CGUIHierarchyObject* newParent);
    // AddChild(child, true); with `hide` the child, a control, then takes
    // its hide-on-add step.
    void AddChildHidden(bool hide, CGUIHierarchyObject* child);

protected:
    explicit CGUIHierarchyObject(DesktopWnd* desktop);
    // Copies name, desktop, parent and index; the children list starts
    // empty (the window classes clone children one by one). A copy of a
    // node that is its own parent is its own parent.
    CGUIHierarchyObject(const CGUIHierarchyObject& other);

private:
    void Attach(CGUIHierarchyObject* child, bool postLoad);
    void Renumber();
    void MarkDepthOrderDirty() const;

    tvk::CString name;
    DesktopWnd* desktop;
    CGUIHierarchyObject* parent;
    std::vector<CGUIHierarchyObject*> children;  // owned
    int32_t indexInParent = -1;
};
