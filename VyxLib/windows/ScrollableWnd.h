#pragma once
// CScrollableWnd: a command-target window that scrolls when the mouse rests
// on an edge: the left or right edge of the screen, the top or bottom edge
// of the window, with a tolerance of one GUI unit. A direction starts once
// when the cursor reaches its edge and stops once when it leaves, when a
// modal dialog opens or when edge scrolling is switched off; in a corner two
// directions run at once. The subclass supplies the start and stop and calls
// UpdateEdgeScroll from its per-frame update. Main thread only.
#include "VyxLib/windows/CmdTargetWnd.h"

class CScrollableWnd : public CCmdTargetWnd {
public:
    // The directions the subclass is given (the battle window passes them
    // on as its action codes).
    enum EEdgeScroll { esLeft = 4, esRight = 5, esUp = 6, esDown = 7 };

    explicit CScrollableWnd(DesktopWnd* desktop);

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    // True for exactly "CScrollableWnd" and "CCmdTargetWnd".
    bool IsKindOf(const char* name) const override;

    virtual void StartEdgeScroll(int direction) = 0;
    virtual void StopEdgeScroll(int direction) = 0;
    // True keeps a direction from starting (one running goes on until the
    // cursor leaves its edge).
    virtual bool IsEdgeScrollSuppressed() { return false; }

    // Starts and stops the directions for the cursor of this frame.
    void UpdateEdgeScroll();
    void SetEdgeScrollEnabled(bool on) { edgeScrollEnabled = on; }
    bool IsEdgeScrollEnabled() const { return edgeScrollEnabled; }
    bool IsScrolling(int direction) const;

private:
    // Whether the cursor lies at each edge, in the order left, right, up, down.
    void CursorAtEdges(bool atEdge[4]) const;

    bool scrolling[4] = {false, false, false, false};  // left, right, up, down
    bool edgeScrollEnabled = true;
};
