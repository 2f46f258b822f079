#pragma once
// CGUIToolControl: a tool window. Its caption bar carries buttons that
// close, minimize, maximize and pin it. Minimized, it joins a strip of
// minimized windows along the bottom of the screen (side 0), shrinks in
// place (side 1) or slides towards a screen edge (sides 2-5) so that only a
// handle stays visible; restoring brings back the remembered size and
// position, jumping or sliding there. It can hide itself when it loses
// activation unless pinned, and restore itself when activated.
//
// The parts are found by name after loading: "_Caption", "_ButtonClose",
// "_ButtonMinimize", "_ButtonMaximize" and "_ButtonPin". Clicks of the
// caption buttons are consumed; every other notification goes up
// unchanged. A restored window lies one layer nearer than everything else
// its parent holds, so a menu or panel brought up is drawn over its
// siblings (graphics roots and captions included) whatever their order;
// minimized, it goes back to the layer it was read with. Positions named
// "screen" are absolute GUI units; the position operations answer
// coordinates relative to the parent. Main thread only.
#include <memory>
#include <vector>

#include "jrxkit/gui/base/GUIEventHandler.h"
#include "jrxkit/gui/window/GUIControl.h"

class CGUIToolControl : public CGUIControl {
public:
    // The keyword of a tool control's block in a window file.
    static constexpr const char* kFileKeyword = "TOOL_WND";
    enum ESide { sdStrip = 0, sdInPlace, sdLeft, sdRight, sdTop, sdBottom };
    // Called before the caption buttons are looked at; true consumes the
    // notification.
    using NotifyHook = bool (*)(void* data, const tvk::CString& name, int code, CGUICmdTarget* sender);

    // Asks for per-frame updates and fills the handler list.
    explicit CGUIToolControl(CGUIWnd* parent);
    CGUIToolControl(const CGUIToolControl&) = delete;
    CGUIToolControl& operator=(const CGUIToolControl&) = delete;
    // A window minimized in the strip leaves it; the strip closes the gap.
    ~CGUIToolControl() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;

    // Once loaded, the first handler entry for the code and name runs and
    // consumes the notification; otherwise NotifyParent.
    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override;
    // The hook first; then a click (code 5) of the close, current minimize,
    // maximize or pin button runs its action; anything else goes to the
    // parent.
    bool NotifyParent(const tvk::CString& name, int code, CGUICmdTarget* sender) override;
    // Finds the parts, marks the caption buttons for the caption layout,
    // adds the caption bit to the dummy style and lays the caption out.
    void PostLoad() override;
    // With restore on activation, a minimized window restores itself.
    void Activate(bool notify) override;
    // With minimize on deactivation, an open window that is not pinned
    // minimizes itself.
    void Deactivate(bool notify) override;
    // The frame update: advances a slide, keeps edge windows on their edge.
    void IdleHook() override;

    // 0 jump to new positions, 1 slide.
    void SetSlideEnabled(int mode) { moveMode = mode; }
    // A window minimized in the strip leaves it first.
    void SetSlideSide(int newSide);
    int GetSlideSide() const { return side; }
    // The control that toggles minimizing from now on; the previous one is
    // hidden, the new one shown.
    void SetSlideHandle(CGUIWnd* handle);
    // The control that toggles minimizing: the slide handle, else the
    // caption's minimize button; null when there is none.
    CGUIWnd* GetSlideHandle() const { return buttons[btMinimize]; }
    // Heads for (x, y), relative to the parent: at once with `jump` or move
    // mode 0, else sliding.
    using CGUIDrawable::MoveTo;
    void MoveTo(int x, int y, bool jump);
    void Minimize(bool jump, bool alwaysRemember);
    void Restore(bool jump, bool force);
    void ToggleMinimize();
    void ToggleMaximize();
    void TogglePin();
    void Close();

    bool IsMinimized() const { return minimized; }
    bool IsMaximized() const { return maximized; }
    bool IsPinned() const { return pinned; }
    bool IsSliding() const { return sliding; }
    void SetNotifyHook(NotifyHook function, void* data)
    {
        hook = function;
        hookData = data;
    }
    void SetVisibleSize(int w, int h)
    {
        visibleWidth = w;
        visibleHeight = h;
    }
    // What stays on the screen of a window slid to its edge: the handle.
    int GetVisibleWidth() const { return visibleWidth; }
    int GetVisibleHeight() const { return visibleHeight; }
    void SetSlideSpeed(int pixelsPerSecond) { slideSpeed = pixelsPerSecond; }
    // Added to the remembered size, and to docked positions, while the
    // offset flag is set.
    void SetExtraSize(int w, int h)
    {
        extraWidth = w;
        extraHeight = h;
    }
    void SetOffset(int x, int y)
    {
        offsetX = x;
        offsetY = y;
    }
    void SetOffsetEnabled(bool on) { offsetEnabled = on; }
    bool IsOffsetEnabled() const { return offsetEnabled; }
    void SetMinimizeOnDeactivation(bool on) { minimizeOnDeactivation = on ? 1 : 0; }
    void SetRestoreOnActivation(bool on) { restoreOnActivation = on ? 1 : 0; }
    // Which of close, minimize, maximize and pin were visible after loading.
    bool WasButtonVisible(int index) const { return loadedVisible[index]; }

    // Where the window docks, hides and maximizes, relative to the parent.
    virtual void GetDockedPosition(int& x, int& y, bool useRemembered);
    virtual void GetHiddenPosition(int& x, int& y);
    virtual void GetMaximizedPosition(int& x, int& y);
    virtual void ApplyMinimizedSize();
    virtual void ApplyMaximizedSize();
    virtual void ApplyRestoredSize();
    // Places the marked, visible caption buttons from the right of the
    // caption and sets their texts and tooltips for the current state.
    virtual void LayoutCaption();

protected:
    virtual void DeleteHandlers();
    virtual void RegisterHandlers();
    // Hooks of the actions for subclasses; empty here.
    virtual void OnClosed() {}
    virtual void OnMinimized() {}
    virtual void OnMaximized() {}
    virtual void OnRestored() {}
    virtual void OnPinned() {}
    virtual void OnUnpinned() {}

private:
    enum EButton { btClose = 0, btMinimize, btMaximize, btPin, kButtonCount };

    void AddHandler(const char* controlName, int code, void (CGUIToolControl::*action)());
    void Ignore() {}
    void FindParts();
    void RememberGeometry();
    void RestoreSteps(bool jump);
    // The layer above the deepest subtree of the parent's other children.
    void LiftAboveSiblings();
    // Moves at once by the difference to (x, y), relative to the parent.
    void PutAt(int x, int y);
    // Screen units to the parent's.
    void ToParent(int& x, int& y) const;
    // The main window's client size and GUI edges.
    int ClientWidth() const;
    int ClientHeight() const;
    int LeftEdge() const;
    int RightEdge() const;
    int GuiHeight() const;
    // The strip: the next free slot (screen units), joining and leaving.
    void GetStripSlot(int& x, int& y) const;
    void JoinStrip();
    void LeaveStrip();
    static void RelayoutStrip();
    void AdvanceSlide(uint32_t now);
    void KeepOnEdge();
    bool TakesPartInCaption(const CGUIWnd* button) const;

    std::vector<std::unique_ptr<CGUIEventHandler>> handlers;
    void* hookData = nullptr;
    NotifyHook hook = nullptr;
    CGUIWnd* caption = nullptr;
    CGUIWnd* buttons[kButtonCount] = {};
    bool loadedVisible[kButtonCount] = {};
    bool maximized = false;
    bool minimized = false;
    // The layer the window file gave (LAYER), kept while minimized.
    int32_t restingLayer = 0;
    bool pinned = false;
    int32_t rememberedWidth = 0, rememberedHeight = 0;
    int32_t rememberedX = 0, rememberedY = 0;
    int32_t extraWidth = 0, extraHeight = 0;
    int32_t offsetX = 0, offsetY = 0;
    bool offsetEnabled = false;
    int32_t visibleHeight = 26;
    int32_t visibleWidth = 200;
    int32_t slideSpeed = 6000;
    int32_t targetX = 0, targetY = 0;
    bool sliding = false;
    uint32_t lastUpdateTime = 0;
    int32_t side = sdStrip;
    int32_t minimizeOnDeactivation = 0;
    int32_t restoreOnActivation = 0;
    int32_t moveMode = 0;
};
