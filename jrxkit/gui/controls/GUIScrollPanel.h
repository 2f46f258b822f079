#pragma once
// CGUIScrollPanel: the item panel "_ScrollPanel" of a list box
// ("SCROLLPANEL"). A control panel: its loaded children are the first items
// and, cloned, the templates. The activation of one of its own items
// reaches the list box as notification 3 with the item as sender; removing
// a child keeps the list box's scroll offset; a resize grows the clipping
// area by the same amount. Its parent is a CGUIListBox. Main thread only.
#include "jrxkit/gui/controls/GUIControlPanel.h"

class CGUIScrollPanel : public CGUIControlPanel {
public:
    explicit CGUIScrollPanel(CGUIWnd* parent);
    CGUIScrollPanel(const CGUIScrollPanel& other) = default;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;

    // Inside the list box's BeginUpdate/EndUpdate.
    CGUIHierarchyObject* RemoveChild(CGUIHierarchyObject* child) override;
    // Once loaded: an own child's activation (18) becomes 3 to the parent;
    // everything else goes on unchanged and counts as not handled.
    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override;
    void WriteTypeKeyword(jrx::CSaveStream& stream) override;
    // The clipping area grows with the panel; children and templates follow.
    bool ResizeBy(int dx, int dy, int dw, int dh, bool start) override;
    // The flag also goes to every template, so later items carry it.
    void SetAutoResize(bool on, bool recursive) override;
    CGUIControl* Clone() const override;
};
