#pragma once
// CGUIWnd: the class of every window and, through CGUIControl, of every
// control: the class name and kind test, the size limits and starting
// visual state, the tooltip string, the copy used for cloning (children
// cloned one by one), the property registration hook, what the window
// manager asks of a top-level window (stacking flags, texts, hints,
// settings, console lines, drawing hooks), docking and the resize, the two
// window sounds and the modal loop. Window files and the full resize layout
// of the children complete this class in place.
// A window deletes its children. Main thread only.
#include "jrxkit/gui/base/GUIDrawable.h"

class CNewSoundEngine;
class ConfigFile;
class CMemoryStats;

// A sound slot of a window or control.
struct SGUISound {
    int32_t soundId = 0;    // the loaded sound instance, 0 when none
    tvk::CString fileName;  // empty: no sound
};

// Loads the slot's file when an engine exists and the name is not empty.
void LoadGUISound(SGUISound& sound, CNewSoundEngine* engine);
// Plays the slot on `source`; false without an engine.
bool PlayGUISound(const SGUISound& sound, CNewSoundEngine* engine, int source);
// Releases the sound with an engine; the id becomes 0 in any case.
void ReleaseGUISound(SGUISound& sound, CNewSoundEngine* engine);

class CGUIWnd : public CGUIDrawable {
public:
    // Minimum size 50 x 50, maximum 4096 x 4096, visual state 0; registers
    // the window's properties.
    explicit CGUIWnd(DesktopWnd* desktop);
    // The drawable part copied; each child that is a control is cloned and
    // attached in child order.
    CGUIWnd(const CGUIWnd& other);
    ~CGUIWnd() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;
    // The window's property table; none registered yet.
    void RegisterProperties() override {}

    tvk::CMLString* GetTooltip() override { return &tooltip; }
    void SetTooltip(const tvk::CMLString& text) { tooltip = text; }

    // Stacking in the window manager's list: the always-on-top windows form
    // a block at the front, the always-at-bottom windows one at the end.
    bool IsAlwaysOnTop() const { return alwaysOnTop; }
    void SetAlwaysOnTop(bool on) { alwaysOnTop = on; }
    bool IsAlwaysAtBottom() const { return alwaysAtBottom; }
    void SetAlwaysAtBottom(bool on) { alwaysAtBottom = on; }

    // Text update: the localisation section (the window's name when empty)
    // is stored and the captions of the window and its children refreshed.
    virtual void UpdateTexts(const char* section, bool force);
    const tvk::CString& GetTextSection() const { return textSection; }
    // The hint (tooltip text) of the deepest visible child under (x, y)
    // that has one, else the window's own; empty when none.
    virtual tvk::CMLString GetHintAt(int x, int y);
    // Whether (x, y) hits a visible child (with its child parts).
    virtual bool IsPointOverChildren(int x, int y);
    // A console line offered to the window; true when it handled it.
    virtual bool OnConsoleCommand(const char*) { return false; }
    // Window settings in the configuration tree; 0 here.
    virtual int LoadSettings(ConfigFile*) { return 0; }
    virtual int SaveSettings(ConfigFile*) { return 0; }
    bool SavesSettings() const { return saveSettings; }
    void SetSavesSettings(bool on) { saveSettings = on; }
    virtual CMemoryStats& ReportMemory(CMemoryStats& stats) const;
    // What runs after a released mouse button ended a move of the window.
    virtual void AfterMoveRelease(int, int, int, int) {}

    // Drawing hooks of the frame, called by the window manager: before and
    // during the 3D part (in the window's viewport), the GUI part (in the GUI
    // projection) and after it. Empty here.
    virtual void RenderBefore3D() {}
    virtual void Render3D() {}
    virtual void Render() {}
    virtual void RenderAfter() {}
    // The window rectangle in window pixels, y counted from the bottom:
    // {x, y, width, height}.
    virtual void GetWindowRect(int rect[4]) const;

    // Docking to an edge of the parent (1 top, 2 bottom, 3 left, 4 right).
    bool IsDocked() const { return docked; }
    void SetDocked(bool on, int edge)
    {
        docked = on;
        dockEdge = edge;
    }
    int GetDockEdge() const { return dockEdge; }
    void SetStretch(bool horizontally, bool vertically)
    {
        stretchHorizontally = horizontally;
        stretchVertically = vertically;
    }
    // Top-docked with horizontal stretch: the parent's width at the top;
    // bottom-docked likewise at the bottom; left-docked with vertical
    // stretch: the parent's height at the left. Nothing else changes.
    virtual void DockToParent();
    // The layout-aware resize: DragResize on the window, then the docking of
    // docked children with a stretch flag.
    virtual void ResizeLayout(int dx, int dy, int& widthDelta, int& heightDelta, bool start);
    // ResizeLayout without a move to width x height.
    void Resize(int width, int height, bool start);

    // Sounds: the mouse-over sound plays when the mouse enters (code 17),
    // the drop sound when a dropped control is accepted; both on the window
    // manager's GUI sound source, silently skipped without a sound engine.
    SGUISound& GetMouseOverSound() { return soundMouseOverGained; }
    SGUISound& GetDropSound() { return soundDrop; }
    void SetMouseOverState(int code) override;
    int OnDrop(CGUICmdTarget* control) override;
    // The window manager's sound engine, or null.
    CNewSoundEngine* GetSoundEngine() const;

    // Modal loop: modalResult = 0, focus, Show, the loop, Hide, focus off;
    // answers modalResult.
    virtual int DoModal();
    // Pumps the application's messages (with frames) until EndModal, or
    // until the application's quit message 0x8002 waits (left queued). A
    // WM_QUIT met on the way becomes one quit request to the GUI.
    void ModalLoop();
    void EndModal() { modalRunning = false; }
    bool IsModalRunning() const { return modalRunning; }
    // Whether DoModal or ModalLoop of this window is on the stack.
    bool IsInsideModal() const { return insideModal > 0; }
    int GetModalResult() const { return modalResult; }
    void SetModalResult(int value) { modalResult = value; }

private:
    tvk::CMLString tooltip;
    tvk::CString textSection;
    bool alwaysOnTop = false;
    bool alwaysAtBottom = false;
    bool saveSettings = false;
    bool docked = false;
    int32_t dockEdge = 0;
    bool stretchVertically = false;
    bool stretchHorizontally = false;
    SGUISound soundMouseOverGained;
    SGUISound soundDrop;
    bool modalRunning = false;
    int32_t modalResult = 0;
    int32_t insideModal = 0;
};
