#pragma once
// CGlobalInfoPanel: the geosphere window's sliding panel of the resources
// the player has found and how rich each source is. While open it follows
// the resource list's changed flag (and clears it). Main thread only.
class CGeosphereWnd;
class CGUIControl;
class CGUIToolControl;

class CGlobalInfoPanel {
public:
    // Fuel, metal, rare, crystal, chemical, energy, water.
    static constexpr int kResources = 7;

    explicit CGlobalInfoPanel(CGeosphereWnd& owner) : window(&owner) {}

    void Bind();
    void Update();

    CGUIToolControl* GetTool() const { return tool; }
    CGUIControl* GetContainer(int index) const { return containers[index]; }
    CGUIControl* GetLabel(int index) const { return labels[index]; }

private:
    CGeosphereWnd* window;
    CGUIToolControl* tool = nullptr;
    CGUIControl* containers[kResources] = {};
    CGUIControl* labels[kResources] = {};
};
