#pragma once
// CGUIToolTip: the single floating hint window of the GUI, owned by the
// window manager. Every mouse move restarts its delay timer; when the mouse
// rests for the delay, the manager's UpdateHint gives it the hint of the
// window under the mouse, places it by the cursor and shows it (when the
// option named by "mouseover_hints" allows). It hides again once the cursor
// leaves its anchor by more than the tolerance. It never takes mouse input
// and stays in front of ordinary windows. Coordinates are GUI units.
// Main thread only.
#include "jrxkit/gui/window/GUIWnd.h"

class CGUIToolTip : public CGUIWnd {
public:
    static constexpr int kDefaultTolerance = 10;  // pixels from the anchor
    static constexpr int kDefaultDelayMs = 500;

    // The plain tooltip: named "ToolTip", 400 x 150 at (0, 0), text at
    // (4, 2) in the font "DEFAULT", border-only look, in front, hidden.
    explicit CGUIToolTip(DesktopWnd* desktop);
    // The look loaded from a window file (what was read is kept when the
    // read fails), then PostLoad; in front and hidden as above.
    CGUIToolTip(DesktopWnd* desktop, const char* fileName);

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;

    // The cursor position becomes the anchor, then the window is shown.
    void Show() override;
    void OnMouseLeave() override { Hide(); }
    bool HitTest(int, int, bool) override { return false; }
    bool ActivatesWhenShown() const override { return false; }
    // A black quad over the whole tooltip with the system's hint background
    // one pixel inside it, in front of the black.
    void BuildFallbackLook(jrx::Canvas& canvas) const override;
    // Its look paints more than one face under the text.
    EFace GetFaceColour(float*) const override { return EFace::kUnknown; }
    // The window rows, then "GUIToolTip".
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;

    // Restarts the one-shot "ToolTip_system_timer" with the delay (made when
    // it is not alive); its expiry runs the manager's UpdateHint. Nothing
    // without a window manager.
    void StartTimer();
    // Hides the tooltip when the cursor is more than the tolerance away from
    // the anchor in x or in y.
    virtual void CheckMouseMoved();
    // Sizes the tooltip to its text plus a margin (10 x 6) and places it at
    // the cursor's x and above the cursor, kept 5 units inside the right and
    // the top edge of the GUI space.
    virtual void PlaceAtCursor();

    int GetAnchorX() const { return anchorX; }
    int GetAnchorY() const { return anchorY; }
    int GetTolerance() const { return tolerance; }
    void SetTolerance(int pixels) { tolerance = pixels; }
    int GetDelay() const { return delay; }
    void SetDelay(int ms) { delay = ms; }
    int GetTimerId() const { return timerId; }

private:
    void SetDefaults();

    int32_t anchorX = 0, anchorY = 0;
    int32_t tolerance = kDefaultTolerance;
    int32_t delay = kDefaultDelayMs;
    int32_t timerId = -1;
};
