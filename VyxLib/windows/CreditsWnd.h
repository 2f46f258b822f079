#pragma once
// CCreditsWnd: the credits, one long rich-text row ("ID_CREDITS") in the
// list "ListboxCredits" that scrolls by itself: after a pause of 5 s at the
// top it runs through the whole list in 80 s whatever its length and stops
// at the end. Moving the list by hand stops the scrolling until the window
// is shown again. "ButtonBack" and Escape post command 15 (back to the main
// menu). Main thread only.
#include "jrxkit/gui/base/GUIEventHandler.h"
#include "jrxkit/gui/window/GUIWnd.h"

class CGUIListBox;

class CCreditsWnd : public CGUIWnd {
public:
    static constexpr int kBackCommand = 15;
    static constexpr int kScrollStep = 22;
    // The pause at the top and the scroll per millisecond.
    static constexpr int kPauseMs = 5000;
    static constexpr float kFractionPerMs = 0.0000125f;

    CCreditsWnd(const char* fileName, DesktopWnd* desktop);
    ~CCreditsWnd() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;

    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override;
    // The backdrop and the credits row.
    void PostLoadHook() override;
    // Back at the top, scrolling after the pause.
    void Show() override;
    int OnKeyDown(int key, int count, int flags) override;
    void Update() override;
    virtual void DeleteHandlers();
    virtual void RegisterHandlers();

    CGUIListBox* GetCreditsList() const { return creditsList; }
    bool IsAutoScrolling() const { return autoScroll; }

private:
    int OnBack(CGUICmdTarget* sender);
    int OnRowSelected(CGUICmdTarget* sender);
    void PostBack();
    void ScrollTo(float fraction);

    CGUIEventHandlerTable handlers;
    CGUIListBox* creditsList = nullptr;
    int scrollStep = kScrollStep;
    int lastTime = 0;
    float lastFraction = 0.0f;
    bool autoScroll = false;
    bool waitPending = false;
};
