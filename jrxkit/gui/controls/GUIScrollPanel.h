#pragma once
// CGUIScrollPanel: the item panel of a list box, its child "_ScrollPanel"
// (window-file keyword "SCROLLPANEL" inside the list box only). A template
// panel: the children it is loaded with are the first items and, cloned,
// the templates of new ones. The activation of one of its items becomes
// notification 3 to the list box with the item as sender; removing an item
// keeps the list's scroll offset; a resize grows the clipping area, which
// is the list's visible window. Main thread only.
#include "jrxkit/gui/controls/GUIControlPanel.h"

// What the panel asks of the list that holds it: a bracket around a change
// of its items, so that the list keeps its scroll offset and lays itself
// out once at the end. The list box implements it.
class IGUIItemList {
public:
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;

protected:
    ~IGUIItemList() = default;
};

class CGUIScrollPanel : public CGUIControlPanel {
public:
    explicit CGUIScrollPanel(CGUIWnd* parent);
    CGUIScrollPanel(const CGUIScrollPanel& other) = default;
    ~CGUIScrollPanel() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;

    // Takes the child out inside an update bracket of the parent list (when
    // the parent is one); the caller owns the child.
    CGUIHierarchyObject* RemoveChild(CGUIHierarchyObject* child) override;
    // Nothing before the panel is loaded. The activation (18) of a loaded
    // direct child goes to the parent as 3 from the panel with the child as
    // sender, and answers the parent's answer; anything else goes on
    // unchanged and counts as not handled.
    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override;
    // The clipping area grows by (dw, dh); the panel, its children and its
    // templates follow as children follow their parent.
    bool ResizeBy(int dx, int dy, int dw, int dh, bool start) override;
    // Also on every template, so that later items carry the flag.
    void SetAutoResize(bool on, bool recursive) override;
    // Nothing for containers, labels and style 8; bit 4 a window-coloured
    // box inside a one-unit margin, bit 1 a frame, black while active, else
    // in the shadow colour.
    void BuildFallbackLook(jrx::Canvas& canvas) const override;
    EFace GetFaceColour(float rgb[3]) const override;
    void WriteTypeKeyword(jrx::CSaveStream& stream) override;
    CGUIControl* Clone() const override;

private:
    IGUIItemList* ItemList() const;
};
