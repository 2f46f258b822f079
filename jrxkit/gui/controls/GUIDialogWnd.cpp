/*
 * Shows a modal message dialog and returns the user's answer as bits. DoModal fills in texts and
 * buttons, shows the window and stays in RunModal until a button, a key or the pointer leaving
 * ends it. Button notifications and key presses meet in the same On... handlers, which record
 * their bit in `result` through End. The button table ties each bit to a child name, and set-up,
 * handlers and keys all use it.
 */
#include "jrxkit/gui/controls/GUIDialogWnd.h"

#include <cstring>

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/gui/file/DefaultDialogText.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "platform/window/VirtualKeys.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "tvk/strings/TextOps.h"

namespace {

const char kDialogWndClassName[] = "CGUIDialogWnd";
const char kCaptionName[] = "_Caption";
constexpr int kDialogDummyStyle = 7;

struct SButton {
    int bit;
    const char* name;
};

// The order in which SetButtons walks them.
constexpr SButton kButtons[] = {
    {gdCancel, "ButtonCancel"}, {gdConfirm, "ButtonConfirm"}, {gdYes, "ButtonYes"},   {gdNo, "ButtonNo"},
    {gdAbort, "ButtonAbort"},   {gdRetry, "ButtonRetry"},     {gdFail, "ButtonFail"},
};

// The bit must match exactly; a combination of bits, or an unknown one, gives an empty name and
// not null.
const char* ButtonName(int bit)
{
    for (const SButton& button : kButtons)
        if (button.bit == bit) return button.name;
    return "";
}

// Keeps [position, position + size) inside [0, limit) where it fits.
int ClampInto(int position, int size, int limit)
{
    // With a limit of 800, a window of 200 at 700 moves to 600. A window of 900 would land at -100
    // and is put at 0, so its start stays visible.
    if (position + size >= limit) position = limit - size;
    return position < 0 ? 0 : position;
}

}  // namespace

CGUIDialogWnd::CGUIDialogWnd(DesktopWnd* desktop, bool useDefault) : CGUIWnd(desktop)
{
    Init();
    if (useDefault) LoadFromString(kGUIDefaultDialogText);
    FinishLoad();
}

CGUIDialogWnd::CGUIDialogWnd(const char* fileName, DesktopWnd* desktop) : CGUIWnd(desktop)
{
    Init();
    LoadFromFile(fileName ? fileName : "");
    FinishLoad();
}

CGUIDialogWnd::~CGUIDialogWnd() { DeleteHandlers(); }

void CGUIDialogWnd::Init()
{
    // The focus flag makes the shown dialog the only window that gets
    // input; the manager's focus window changes only while it runs.
    CGUIWndManager* manager = GetManager();
    CGUICmdTarget* previous = manager ? manager->GetFocusWindow() : nullptr;
    SetFocus(true);
    if (manager) manager->SetFocusWindow(previous);
    SetAlwaysOnTop(true);
    RegisterHandlers();
}

// PostLoad needs the content to be read already. The dialog then stays hidden until DoModal shows
// it.
void CGUIDialogWnd::FinishLoad()
{
    SetDummyStyle(kDialogDummyStyle);
    PostLoad();
    Hide();
}

void CGUIDialogWnd::GetClassName(tvk::CString& name) const { name = kDialogWndClassName; }

bool CGUIDialogWnd::IsClass(const char* name) const { return tvk::IsName(name, kDialogWndClassName); }

bool CGUIDialogWnd::IsKindOf(const char* name) const
{
    return tvk::IsName(name, "CGUIWnd") || tvk::IsName(name, kDialogWndClassName) || CGUIWnd::IsKindOf(name);
}

// Running ------------------------------------------------------------------------

int CGUIDialogWnd::DoModal(int buttons, int x, int y, const tvk::CMLString& caption, const tvk::CMLString& message,
                           void* target)
{
    SetTarget(target);
    SetTexts(x, y, caption, message);
    // End only adds bits, so those of an earlier run must be cleared first.
    result = 0;
    SetButtons(buttons);
    // A game dialog run directly, not through the manager's service, must
    // still be the focus window, or no window would get input.
    CGUIWndManager* manager = GetManager();
    CGUICmdTarget* previous = manager ? manager->GetFocusWindow() : nullptr;
    if (manager) manager->SetFocusWindow(this);
    Show();
    RunModal();
    Hide();
    // If this dialog was the focus window before the run, the setting is left to whoever made it.
    if (manager && previous != this) manager->SetFocusWindow(previous);
    return result;
}

// The return value 1 is passed on by each button handler.
int CGUIDialogWnd::End(int bit)
{
    result |= bit;
    EndDialog();
    return 1;
}

int CGUIDialogWnd::OnConfirm(CGUICmdTarget*) { return End(gdConfirm); }
int CGUIDialogWnd::OnCancel(CGUICmdTarget*) { return End(gdCancel); }
int CGUIDialogWnd::OnYes(CGUICmdTarget*) { return End(gdYes); }
int CGUIDialogWnd::OnNo(CGUICmdTarget*) { return End(gdNo); }
int CGUIDialogWnd::OnAbort(CGUICmdTarget*) { return End(gdAbort); }
int CGUIDialogWnd::OnRetry(CGUICmdTarget*) { return End(gdRetry); }
int CGUIDialogWnd::OnFail(CGUICmdTarget*) { return End(gdFail); }

void CGUIDialogWnd::OnMouseLeave()
{
    if (!closeOnMouseLeave) return;
    // Assigned and not added: bits recorded before are dropped.
    result = gdMouseLeave;
    EndDialog();
}

void CGUIDialogWnd::SetMouseOverState(int code)
{
    CGUIWnd::SetMouseOverState(code);
    // A leave that arrives while the dialog is hidden must not overwrite the result or end
    // anything.
    if (code == mcLeft && !IsHidden()) OnMouseLeave();
}

// A child that is missing, hidden or not a CGUIWnd gives null, so callers need one test only.
CGUIWnd* CGUIDialogWnd::ShownButton(const char* name) const
{
    auto* button = dynamic_cast<CGUIWnd*>(FindChild(name));
    return button && !button->IsHidden() ? button : nullptr;
}

// Returns 0 when the key was used and 1 when it was not. A key works only while its button is
// shown, so it cannot give an answer that the dialog does not offer.
int CGUIDialogWnd::OnKeyDown(int key, int, int)
{
    using Handler = int (CGUIDialogWnd::*)(CGUICmdTarget*);
    struct SKey {
        int key;
        int bit;
        Handler handler;
    };
    // The order matters: Enter uses entry 1 as its Yes entry. Letter keys have the codes of the
    // capital letters, so no shift is needed.
    static constexpr SKey kKeys[] = {
        {plat::VK_ESCAPE, gdCancel, &CGUIDialogWnd::OnCancel},
        {'Y', gdYes, &CGUIDialogWnd::OnYes},
        {'N', gdNo, &CGUIDialogWnd::OnNo},
        {'A', gdAbort, &CGUIDialogWnd::OnAbort},
        {'R', gdRetry, &CGUIDialogWnd::OnRetry},
        {'F', gdFail, &CGUIDialogWnd::OnFail},
    };
    static constexpr SKey kEnter = {plat::VK_RETURN, gdConfirm, &CGUIDialogWnd::OnConfirm};
    if (key == plat::VK_RETURN) {
        // OK when shown, else Yes.
        const SKey& enter = ShownButton(ButtonName(gdConfirm)) ? kEnter : kKeys[1];
        CGUIWnd* button = ShownButton(ButtonName(enter.bit));
        if (!button) return 1;
        (this->*enter.handler)(button);
        return 0;
    }
    for (const SKey& entry : kKeys) {
        if (entry.key != key) continue;
        CGUIWnd* button = ShownButton(ButtonName(entry.bit));
        if (!button) return 1;
        (this->*entry.handler)(button);
        return 0;
    }
    return 1;
}

// Set-up ---------------------------------------------------------------------------

int CGUIDialogWnd::SetButtons(int buttons)
{
    // Buttons outside the mask are hidden explicitly, because the dialog may still show those of
    // an earlier run. For gdYes | gdNo just these two are shown, if the dialog has them.
    for (const SButton& button : kButtons) {
        auto* child = dynamic_cast<CGUIWnd*>(FindChild(button.name));
        if (!child) continue;  // a missing button cannot be shown
        if (buttons & button.bit)
            child->Show();
        else
            child->Hide();
    }
    // This bit shares the mask with the buttons but has no child; it decides whether OnMouseLeave
    // may close the dialog.
    closeOnMouseLeave = (buttons & gdMouseLeave) != 0;
    return buttons;
}

tvk::CMLString CGUIDialogWnd::Localised(const tvk::CMLString& text) const
{
    tvk::CMLString copy(text);
    // Text that already has a wide form, or has no plain form, is left as it is. Work is done on a
    // copy, so the caller's text does not change.
    if (copy.GetWide().GetLength() == 0 && copy.GetPlain().GetLength() > 0) {
        const DesktopWnd* desktop = GetDesktop();
        copy.Localize(GetName().CStr(), desktop ? desktop->GetLocalizationPack() : nullptr, false);
    }
    return copy;
}

void CGUIDialogWnd::SetTexts(int x, int y, const tvk::CMLString& caption, const tvk::CMLString& message)
{
    const tvk::CMLString shownCaption = Localised(caption);
    const tvk::CMLString shownMessage = Localised(message);
    // Clamping uses the loaded window size; without a desktop the position is taken as given.
    if (const DesktopWnd* desktop = GetDesktop()) {
        x = ClampInto(x, GetWidth(), desktop->GetGuiWidth());
        y = ClampInto(y, GetHeight(), desktop->GetGuiHeight());
    }
    SetPos(x, y);
    // The message is the caption of the dialog window itself, while the caption text goes to the
    // "_Caption" child if there is one.
    SetCaption(shownMessage, false);
    if (auto* label = dynamic_cast<CGUIDrawable*>(FindChild(kCaptionName))) label->SetCaption(shownCaption, false);
}

// Handlers ----------------------------------------------------------------------

void CGUIDialogWnd::DeleteHandlers() { handlers.DeleteEventHandlers(); }

// The names come from the same table that SetButtons uses, so a loaded button needs one of them to
// be both shown and heard.
void CGUIDialogWnd::RegisterHandlers()
{
    handlers.Add(this, &CGUIDialogWnd::OnConfirm, gnButtonClicked, ButtonName(gdConfirm));
    handlers.Add(this, &CGUIDialogWnd::OnCancel, gnButtonClicked, ButtonName(gdCancel));
    handlers.Add(this, &CGUIDialogWnd::OnYes, gnButtonClicked, ButtonName(gdYes));
    handlers.Add(this, &CGUIDialogWnd::OnNo, gnButtonClicked, ButtonName(gdNo));
    handlers.Add(this, &CGUIDialogWnd::OnAbort, gnButtonClicked, ButtonName(gdAbort));
    handlers.Add(this, &CGUIDialogWnd::OnRetry, gnButtonClicked, ButtonName(gdRetry));
    handlers.Add(this, &CGUIDialogWnd::OnFail, gnButtonClicked, ButtonName(gdFail));
}

bool CGUIDialogWnd::OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    return handlers.Dispatch(*this, name, code, sender);
}

CMemoryStats& CGUIDialogWnd::ReportMemory(CMemoryStats& stats) const
{
    CGUIWnd::ReportMemory(stats);
    stats.Add(int32_t(sizeof(CGUIDialogWnd) - sizeof(CGUIWnd)), "GUIDialogWnd");
    return stats;
}
