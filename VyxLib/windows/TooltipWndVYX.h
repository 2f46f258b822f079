#pragma once
// CTooltipWndVYX: the game's tooltip, a framed hint whose frame is made of
// eight pieces of its window file ("Text" and the corners and edges
// "TopRight", "BottomLeft", "BottomRight", "Top", "Down", "Left", "Right")
// and whose size follows its text. The pieces follow a resize by fixed
// anchors set here, whatever the file says. The GUI manager drives it as
// any tooltip: text, placement, show. It sits above the cursor with its
// left edge at the cursor, pushed left to keep 5 units from the right edge
// of the GUI and down to keep 5 units from the top.
//
// A window file without one of the pieces is a failure report naming the
// file and the piece (without a report facility the tooltip goes on
// without it). Main thread only.
#include "jrxkit/gui/controls/GUIToolTip.h"

class CTooltipWndVYX : public CGUIToolTip {
public:
    static constexpr int kEdgeGap = 5;
    static constexpr int kMinSize = 12;
    static constexpr int kMaxWidth = 800;
    static constexpr int kMaxHeight = 600;

    CTooltipWndVYX(const char* fileName, DesktopWnd* desktop);

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;

    // The text goes on "Text" (localised as asked), not on the frame.
    void SetCaption(const tvk::CMLString& text, bool localize) override;
    // Nothing: the frame pieces replace the plain tooltip's background.
    void BuildFallbackLook(jrx::Canvas& canvas) const override;
    void PlaceAtCursor() override;

    CGUIWnd* GetTextControl() const { return textControl; }
    bool IsComplete() const { return complete; }

private:
    void BindPieces(const char* fileName);

    CGUIWnd* textControl = nullptr;
    bool complete = true;
};
