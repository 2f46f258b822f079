#pragma once
// CBasePanel: the geosphere window's panel of the player's base, open while
// the globe selection is the base; its buttons lead to the base-related
// strategic windows. Main thread only.
class CGeosphereWnd;
class CGUIToolControl;

class CBasePanel {
public:
    explicit CBasePanel(CGeosphereWnd& owner) : window(&owner) {}

    void Bind();
    void Update();
    // Closes the other selection panels and restores the tool window.
    void Open();
    // "ButtonCloseBase"; also when another panel opens. Clears a selection of the base.
    void Close();

    CGUIToolControl* GetTool() const { return tool; }

private:
    CGeosphereWnd* window;
    CGUIToolControl* tool = nullptr;
};
