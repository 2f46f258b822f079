#pragma once
// CCmdTargetWnd: the window base of the game screens whose input runs
// through an input-routing tree of the game shell (CCmdTarget): the key and
// mouse bindings below the tree's root turn the raw events into game
// actions. The window forwards every mouse button, mouse move, wheel, key
// and character event the GUI delivers to it into the tree, with the
// per-frame update. Mouse positions given to the tree are the cursor's
// position in GUI coordinates at the moment of the event.
//
// An event the tree handles counts as handled by the window, so the GUI
// sends the window's handlers no click notification for it. A release is
// forwarded only when the press of that button reached this window, so a
// press on another window released over this one stays unseen. Without a
// root every event is left unhandled, as on a plain window. Main thread
// only.
#include <cstdint>

#include "jrxkit/gui/window/GUIWnd.h"

class CCmdTarget;

class CCmdTargetWnd : public CGUIWnd {
public:
    // On the desktop window, without a tree. Derived windows load their
    // window files themselves.
    explicit CCmdTargetWnd(DesktopWnd* desktop);
    // Deletes the root when this window created it.
    ~CCmdTargetWnd() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;

    // A new empty root, owned by the window from now on. A root created
    // before is not released (it is created once, while the window is built).
    void CreateCommandRoot();
    CCmdTarget* GetCommandRoot() const { return commandRoot; }

    // ---- Input forwarded into the tree ----
    // The design calls this OnLeftDown.
    void OnLeftPress(int x, int y) override;
    void OnLeftDouble(int x, int y) override;
    // The design calls this OnLeftUp.
    void OnLeftRelease(int x, int y) override;
    // The design calls this OnMiddleDown.
    void OnMiddlePress(int x, int y) override;
    void OnMiddleDouble(int x, int y) override;
    // The design calls this OnMiddleUp.
    void OnMiddleRelease(int x, int y) override;
    // The design calls this OnRightDown.
    void OnRightPress(int x, int y) override;
    void OnRightDouble(int x, int y) override;
    // The design calls this OnRightUp.
    void OnRightRelease(int x, int y) override;
    // The click tests answer 0 (no notification) for a click the tree took.
    int TestLeftPress(int x, int y) override;
    int TestLeftDouble(int x, int y) override;
    int TestLeftRelease(int x, int y) override;
    int TestMiddlePress(int x, int y) override;
    int TestMiddleDouble(int x, int y) override;
    int TestMiddleRelease(int x, int y) override;
    int TestRightPress(int x, int y) override;
    int TestRightDouble(int x, int y) override;
    int TestRightRelease(int x, int y) override;
    void OnMouseMove(int dx, int dy) override;
    int OnWheelInside(int delta) override;
    int OnKeyDown(int key, int count, int flags) override;
    int OnKeyUp(int key) override;
    int OnChar(int character, int flags) override;
    // The tree's update, told whether this window is not the GUI's active
    // window.
    void Update() override;

protected:
    // The tree's answer as the window's: 0 handled, 1 not (also without a
    // root).
    static int Answer(int treeAnswer) { return treeAnswer == 1 ? 0 : 1; }

private:
    // What a press or a double click did: one per button.
    struct SButtonState {
        bool down = false;   // a press reached this window; its release has not yet
        bool taken = false;  // the tree handled the last press or double click
    };
    using PressRoute = int (CCmdTarget::*)(int, int);
    void ForwardPress(SButtonState& button, PressRoute route, bool setsDown);
    // Forwards the release once (the click test and the release hook both
    // ask, whichever runs first sends it); answers whether the tree took it.
    bool ForwardRelease(SButtonState& button, PressRoute route);
    static int TestAnswer(bool taken) { return taken ? 0 : 1; }
    bool ModifierDown(int key) const;

    CCmdTarget* commandRoot = nullptr;
    bool ownsCommandRoot = false;
    SButtonState leftButton, middleButton, rightButton;
};
