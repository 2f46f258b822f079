#pragma once
// Stand-in for the tooltip control of the GUI controls until it exists
// (replaced by the tooltip control): a window that holds a text, stands near
// the mouse and restarts a delay timer whose expiry asks the window manager
// for the hint under the mouse. It starts hidden and on top of every window.
#include "jrxkit/gui/window/GUIWnd.h"

class CGUIToolTip : public CGUIWnd {
public:
    // Units the mouse may move from the place the tooltip appeared at before
    // it hides.
    static constexpr int kTolerance = 4;
    static constexpr int kDelayMs = 700;

    explicit CGUIToolTip(DesktopWnd* desktop);

    // (Re)starts "ToolTip_system_timer"; its expiry runs the manager's
    // UpdateHint.
    void StartTimer();
    void SetText(const tvk::CMLString& value) { text = value; }
    const tvk::CMLString& GetHintText() const { return text; }
    // Places the tooltip 10 units right of and 6 above the mouse, kept inside
    // the GUI area, and remembers the mouse position.
    void PlaceNearMouse();
    void Show() override;
    // Hides the shown tooltip when the mouse left the place it appeared at by
    // more than kTolerance on either axis.
    void HideIfMovedAway();
    int GetDelayTimer() const { return delayTimer; }

private:
    tvk::CMLString text;
    int shownX = 0, shownY = 0;
    int delayTimer = -1;
};
