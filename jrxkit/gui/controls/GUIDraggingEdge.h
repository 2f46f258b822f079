#pragma once
// CGUIDraggingEdge: a small control on a border or corner of a resizable
// window or panel. Dragging it with the left button moves that border of
// its parent, resizing the parent within its minimum and maximum size; once
// a limit is reached the border waits until the mouse is back at it. When
// the parent is resized by other means the edge follows its border (it
// switches its own auto resize on). A box edge is a handle centred on its
// border rather than a strip along it. Window-file keyword "DRAGGING_EDGE".
// Main thread only.
#include "jrxkit/gui/window/GUIControl.h"

class CGUIDraggingEdge : public CGUIControl {
public:
    // Which border or corner of the parent the edge drags, with the keyword
    // of each in the window files.
    enum EEdge : int {
        deTop = 0,          // "TOP"
        deBottom = 1,       // "BOTTOM"
        deLeft = 2,         // "LEFT"
        deRight = 3,        // "RIGHT"
        deTopLeft = 4,      // "TOP_LEFT"
        deTopRight = 5,     // "TOP_RIGHT"
        deBottomLeft = 6,   // "BOTTOM_LEFT"
        deBottomRight = 7,  // "BOTTOM_RIGHT"
    };
    static constexpr int kEdgeCount = 8;

    explicit CGUIDraggingEdge(CGUIWnd* parent);
    CGUIDraggingEdge(const CGUIDraggingEdge& other) = default;
    ~CGUIDraggingEdge() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;

    // The press starts a drag of the parent's size (absolute GUI units).
    void OnLeftPress(int x, int y) override;
    // Each move with the left button held after the press moves the
    // parent's border by the mouse travel since the last move.
    void OnHover(int x, int y, bool inside) override;
    // Follows the parent's growth (dw, dh) as the parent's layout hands it
    // on: a strip edge grows along its border and moves with it, a box edge
    // moves with its border and stays centred on it, a corner moves with
    // its corner. Answers false, or for a strip its own resize's answer.
    bool ResizeBy(int dx, int dy, int dw, int dh, bool start) override;

    int GetEdge() const { return edge; }
    // Values outside 0..7 are ignored.
    void SetEdge(int value);
    bool IsBoxEdge() const { return boxEdge; }
    void SetBoxEdge(bool on) { boxEdge = on; }

    // "BOX_EDGE" and the eight edge keywords (no values).
    int ReadProperty(jrx::CLoadStream& stream) override;
    void WriteTypeKeyword(jrx::CSaveStream& stream) override;
    // BOX_EDGE when set, the edge keyword, then the control's properties.
    int WriteProperties(jrx::CSaveStream& stream) override;
    CGUIControl* Clone() const override;

private:
    CGUIWnd* ParentWindow() const;

    int32_t edge = deBottomRight;
    bool boxEdge = false;
    // The mouse position of the last drag step (the press at first).
    int32_t lastMouseX = 0, lastMouseY = 0;
};
