#pragma once
// CGUITreeControl: a row of a tree view ("TREE_CONTROL"). It draws the
// row's background, the guide lines of its node's depth and, for a node
// with children, an expand box with a plus or a minus; a press on the box,
// or two presses within 500 ms anywhere on the row, expands or collapses the
// node. Blocks inside a tree view are the templates rows are cloned from; a
// row without a node draws only its background and ignores presses.
// CGUITextTreeControl is the row of a text tree view. Main thread only.
#include "jrxkit/gui/window/GUIControl.h"

class CGUITreeItem;
class CGUITreeView;

class CGUITreeControl : public CGUIControl {
public:
    // GUI milliseconds within which a second press toggles the node.
    static constexpr uint32_t kDoublePressTime = 500;

    explicit CGUITreeControl(CGUIWnd* parent);
    // The control's copy; the press time starts afresh.
    CGUITreeControl(const CGUITreeControl& other);
    ~CGUITreeControl() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;

    // The tree view among the ancestors and the node it shows here; null
    // for a template or a control outside a view.
    CGUITreeView* GetTreeView() const;
    CGUITreeItem* GetItem() const;
    // Draws the row on `canvas` (cleared first); with `upload` the canvas
    // is uploaded.
    void DrawRow(jrx::Canvas& canvas, bool upload) const;
    // The row's look: DrawRow with upload.
    void BuildFallbackLook(jrx::Canvas& canvas) const override;
    // Its look paints more than one face under the text.
    EFace GetFaceColour(float*) const override { return EFace::kUnknown; }
    // The selection mark changes the look too.
    void Refresh() override;
    // Every left press, also one the window base takes for the second of a
    // double click: the box toggles the node, and so does a press within
    // 500 ms of the previous one that did not toggle. The click
    // notifications go on as for any control.
    void OnLeftPress(int x, int y) override;
    void OnLeftDouble(int x, int y) override;
    void WriteTypeKeyword(jrx::CSaveStream& stream) override;
    CGUIControl* Clone() const override;

    // The press a next one pairs with, if any.
    bool HasPendingPress() const { return pressPending; }
    uint32_t GetLastPressTime() const { return lastPressTime; }

private:
    void OnPress();
    // The press position (the GUI cursor) lies on the expand box, edges
    // included.
    bool HitsBox(int level) const;

    uint32_t lastPressTime = 0;
    bool pressPending = false;
};

class CGUITextTreeControl : public CGUITreeControl {
public:
    using CGUITreeControl::CGUITreeControl;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;
    // Dummy style 8 leaves the canvas as it is; else DrawRow, then upload.
    void BuildFallbackLook(jrx::Canvas& canvas) const override;
    CGUIControl* Clone() const override;
};
