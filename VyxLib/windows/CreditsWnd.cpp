/*
 * Fills the list with a single text row when the window loads and then moves it from Update, a
 * little per frame. Show rewinds the list and resets the timing fields, and Update compares the
 * fraction the list reports with the one it stored last to notice a scroll it did not make. The
 * button handler and the Escape key both end in PostBack. Handlers are registered before the
 * window file is loaded and removed in the destructor.
 */
#include "VyxLib/windows/CreditsWnd.h"

#include <algorithm>
#include <cstring>

#include "VyxLib/sprites/SpriteModel.h"
#include "VyxLib/windows/ControlLookup.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/models/Model.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/text/GUIText.h"
#include "platform/window/VirtualKeys.h"
#include "jrxkit/gui/controls/GUIButton.h"

namespace {

constexpr const char* kCreditsWndClassName = "CCreditsWnd";
constexpr const char* kBackdrop = "Interface/Textures/Loading/Loading_01.tga";
// Room below the laid-out text of the credits row.
constexpr int kRowMargin = 20;

}  // namespace

CCreditsWnd::CCreditsWnd(const char* fileName, DesktopWnd* desktop) : CGUIWnd(desktop)
{
    RegisterHandlers();
    LoadFromFile(fileName ? fileName : "");
    PostLoad();
    if (CGUIWndManager* manager = GetManager()) manager->RegisterWindow(this);
    Hide();
}

CCreditsWnd::~CCreditsWnd() { DeleteHandlers(); }

void CCreditsWnd::GetClassName(tvk::CString& name) const { name = kCreditsWndClassName; }

bool CCreditsWnd::IsClass(const char* name) const { return name && std::strcmp(name, kCreditsWndClassName) == 0; }

bool CCreditsWnd::IsKindOf(const char* name) const { return IsClass(name) || CGUIWnd::IsKindOf(name); }

void CCreditsWnd::RegisterHandlers()
{
    handlers.Add(this, &CCreditsWnd::OnRowSelected, gnSelectionChanged, "ListboxCredits");
    handlers.Add(this, &CCreditsWnd::OnBack, gnButtonClicked, "ButtonBack");
}

void CCreditsWnd::DeleteHandlers() { handlers.DeleteEventHandlers(); }

bool CCreditsWnd::OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    return handlers.Dispatch(*this, name, code, sender);
}

int CCreditsWnd::OnRowSelected(CGUICmdTarget*) { return 1; }

int CCreditsWnd::OnBack(CGUICmdTarget*)
{
    PostBack();
    return 1;
}

void CCreditsWnd::PostBack()
{
    if (DesktopWnd* desktop = GetDesktop()) desktop->PostCommand(kBackCommand, this);
}

void CCreditsWnd::PostLoadHook()
{
    SetModel(CreateSpriteModel(kBackdrop, false, true, 0), false);
    creditsList = GetListBox(this, "ListboxCredits");
    if (!creditsList) return;
    creditsList->Clear();
    if (CGUIControl* row = creditsList->AddItem("ItemCredits", false)) {
        row->SetCaption(tvk::CMLString("ID_CREDITS"), true);
        // The text must be laid out before its height is read, and the list again once the row has
        // its new height. A text 3000 high gives a row of 3020.
        row->GetText().UpdateLayout();
        row->SetHeight(row->GetText().GetTextHeight() + kRowMargin, false);
        creditsList->UpdateLayout(false, false);
    }
}

void CCreditsWnd::ScrollTo(float fraction)
{
    if (!creditsList) return;
    creditsList->SetScrollFraction(fraction);
    creditsList->SetLineStepPixels(scrollStep);
}

void CCreditsWnd::Show()
{
    CGUIWnd::Show();
    autoScroll = true;
    waitPending = true;
    lastTime = 0;
    lastFraction = 0.0f;
    ScrollTo(0.0f);
}

int CCreditsWnd::OnKeyDown(int key, int, int)
{
    if (key != plat::VK_ESCAPE) return 1;
    PostBack();
    return 0;
}

void CCreditsWnd::Update()
{
    CGUIWnd::Update();
    const CGUIWndManager* manager = GetManager();
    const int now = manager ? int(manager->GetGuiTime()) : 0;
    float fraction = creditsList ? creditsList->GetScrollFraction() : 0.0f;
    if (fraction != lastFraction) autoScroll = false;
    // lastTime is 0 until the first Update after Show has stored the clock; counting from 0 would
    // take the whole GUI time as elapsed.
    if (autoScroll && lastTime != 0) {
        if (fraction == 0.0f && waitPending) {
            // Returning here leaves lastTime at the start of the pause, so the wait adds up over
            // the frames: at 4999 ms it still waits, at 5000 it goes on.
            if (now - lastTime < kPauseMs) return;
            // Restarting the count keeps the pause itself from being scrolled, which would jump by
            // 5000 * 0.0000125 = 0.0625 of the list.
            lastTime = now;
            waitPending = false;
        }
        if (fraction < 1.0f) {
            fraction = std::min(1.0f, fraction + float(now - lastTime) * kFractionPerMs);
            ScrollTo(fraction);
            // The list keeps whole pixels: what it reads back is what a
            // later frame compares with.
            lastFraction = creditsList ? creditsList->GetScrollFraction() : fraction;
        }
    }
    lastTime = now;
}
