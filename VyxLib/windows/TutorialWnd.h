#pragma once
// CTutorialWnd: shows one tutorial hint at a time: a framed text in the
// container "ContainerTutorial" with an arrow in one of its corners
// ("ControlArrow1" top left, 2 top right, 3 bottom left, 4 bottom right)
// pointing at the thing explained, an Ok button and the check box
// "CheckboxHide" that switches every tutorial off. Hints are the rows of the
// tutorial-window table; each is shown at most once (its processed flag
// lives in the configuration under "Tutorials").
//
// Showing runs a local modal loop: the screens below keep rendering, input
// goes to the hint until Ok or Escape closes it. Closing with the box ticked
// drops the hints still queued and marks their rows unprocessed, so they
// come back once tutorials are switched on again. Requests while tutorials
// are off or a modal dialog runs, and rows or ids outside the table, are
// ignored. The game window manager creates the window once and asks it to
// show the queued hints when the screen is idle. Main thread only.
#include "jrxkit/gui/base/GUIEventHandler.h"
#include "jrxkit/gui/window/GUIWnd.h"

class CGUICheckBox;
class CGUIControl;

class CTutorialWnd : public CGUIWnd {
public:
    // Corners of the container, as the table's arrowdirectiontype.
    enum ECorner { cTopLeft = 1, cTopRight = 2, cBottomLeft = 3, cBottomRight = 4 };

    // The window read from `fileName`, its controls bound, registered with
    // the GUI manager, hidden, in the top layer.
    CTutorialWnd(const char* fileName, DesktopWnd* desktop);
    ~CTutorialWnd() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;

    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override;
    // Binds the controls once the window file has been read (placeholders
    // stand in for missing ones).
    void PostLoadHook() override;
    // Shown on top of every window.
    void Show() override;
    // Escape closes (0); other keys are left to others (1).
    int OnKeyDown(int key, int count, int flags) override;
    virtual void DeleteHandlers();
    virtual void RegisterHandlers();

    // Whether row `row` would show now: it exists, is not processed when
    // `skipIfProcessed` asks, tutorials are on and no modal dialog runs.
    bool CanShowTutorial(int row, bool skipIfProcessed) const;
    // Shows row `row` and returns once it is closed; with `placeAtPoint` the
    // arrow's corner is chosen from (x, y) (the quarter of the window it
    // lies in) and put on it, else the row's own corner and point are used.
    // Marks the row processed.
    void ShowTutorial(int row, bool skipIfProcessed, bool placeAtPoint, int x, int y);
    // ShowTutorial of the row of tutorial id `id`; nothing for an id without
    // a row.
    void ShowTutorialById(int id, bool skipIfProcessed, bool placeAtPoint, int x, int y);

    CGUIControl* GetContainer() const { return container; }
    CGUIControl* GetArrow(int corner) const;
    CGUIControl* GetTextControl() const { return textControl; }
    CGUICheckBox* GetHideCheckBox() const { return hideCheckBox; }

private:
    int OnHideChanged(CGUICmdTarget* sender);
    int OnOk(CGUICmdTarget* sender);
    void Close();
    // Fits the container to the row's text and puts the arrow's corner on
    // the point.
    void Arrange(int row, bool placeAtPoint, int x, int y);

    CGUIEventHandlerTable handlers;
    bool fileRead = false;
    CGUIControl* container = nullptr;
    CGUIControl* arrows[4] = {nullptr, nullptr, nullptr, nullptr};
    CGUIControl* titleControl = nullptr;
    CGUIControl* textControl = nullptr;
    CGUICheckBox* hideCheckBox = nullptr;
};
