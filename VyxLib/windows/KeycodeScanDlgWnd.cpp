#include "VyxLib/windows/KeycodeScanDlgWnd.h"

#include <cstring>
#include <string>

#include "jrxkit/gui/base/GUIDrawable.h"
#include "jrxkit/gui/keys/KeyNames.h"
#include "platform/window/VirtualKeys.h"
#include "jrxkit/gui/controls/GUIButton.h"

namespace {

constexpr const char* kKeycodeScanDlgWndClassName = "CKeycodeScanDlgWnd";
constexpr int kCaptured = 1;  // the answer of a run that set the text; a cancelled run answers 0

// The key codes the key names give the mouse buttons.
constexpr int kLeftMouseKey = 1;
constexpr int kRightMouseKey = 2;
constexpr int kMiddleMouseKey = 4;

// Keys that modify others: a press only waits, the release is captured.
// The toolkit reports Shift, Ctrl and Alt by their generic codes, the sides
// by their own; both count.
bool IsTakenOnRelease(int key)
{
    switch (key) {
    case plat::VK_SHIFT:
    case plat::VK_CONTROL:
    case plat::VK_MENU:
    case plat::VK_LWIN:
    case plat::VK_RWIN:
    case plat::VK_APPS: return true;
    default: return key >= plat::VK_LSHIFT && key <= plat::VK_RMENU;
    }
}

}  // namespace

CKeycodeScanDlgWnd::CKeycodeScanDlgWnd(const char* fileName, DesktopWnd* desktop) : CVYXDialogWnd(fileName, desktop)
{
    CKeycodeScanDlgWnd::RegisterHandlers();
}

CKeycodeScanDlgWnd::~CKeycodeScanDlgWnd() { handlers.DeleteEventHandlers(); }

void CKeycodeScanDlgWnd::GetClassName(tvk::CString& name) const { name = kKeycodeScanDlgWndClassName; }

bool CKeycodeScanDlgWnd::IsClass(const char* name) const
{
    return name && std::strcmp(name, kKeycodeScanDlgWndClassName) == 0;
}

// The bases' own tests ask IsClass, which here answers only for this class;
// the dialog bases are named here and the engine dialog asks the rest.
bool CKeycodeScanDlgWnd::IsKindOf(const char* name) const
{
    if (!name) return false;
    for (const char* kind : {kKeycodeScanDlgWndClassName, "CVYXDialogWnd", "CResizableDlgWnd"})
        if (std::strcmp(name, kind) == 0) return true;
    return CGUIDialogWnd::IsKindOf(name);
}

void CKeycodeScanDlgWnd::RegisterHandlers()
{
    handlers.Add(this, &CKeycodeScanDlgWnd::OnCancel, gnButtonClicked, "ButtonCancel");
    handlers.Add(this, &CKeycodeScanDlgWnd::Unassign, gnButtonClicked, "ButtonUnassignOld");
}

void CKeycodeScanDlgWnd::DeleteHandlers()
{
    handlers.DeleteEventHandlers();
    CVYXDialogWnd::DeleteHandlers();
}

bool CKeycodeScanDlgWnd::OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    return handlers.Dispatch(*this, name, code, sender);
}

void CKeycodeScanDlgWnd::SetTarget(void* target)
{
    targetControl = static_cast<CGUIDrawable*>(target);
    answered = false;
}

int CKeycodeScanDlgWnd::OnCancel(CGUICmdTarget*)
{
    if (answered) return 1;
    answered = true;
    ClearResult();
    EndDialog();
    return 1;
}

int CKeycodeScanDlgWnd::Unassign(CGUICmdTarget*)
{
    if (!answered) EndWithText("");
    return 1;
}

void CKeycodeScanDlgWnd::EndWithText(const char* text)
{
    answered = true;
    if (targetControl) targetControl->SetCaptionText(text);
    ClearResult();
    AddResult(kCaptured);
    EndDialog();
}

int CKeycodeScanDlgWnd::Capture(int keyCode)
{
    if (answered) return 1;
    std::string text;
    FormatKeyString(keyCode, GetModifierState(), text);
    EndWithText(text.c_str());
    return 0;
}

int CKeycodeScanDlgWnd::OnKeyDown(int key, int, int) { return IsTakenOnRelease(key) ? 1 : Capture(key); }

int CKeycodeScanDlgWnd::OnKeyUp(int key) { return IsTakenOnRelease(key) ? Capture(key) : 1; }

int CKeycodeScanDlgWnd::TestLeftRelease(int, int)
{
    Capture(kLeftMouseKey);
    return 0;
}

int CKeycodeScanDlgWnd::TestMiddleRelease(int, int)
{
    Capture(kMiddleMouseKey);
    return 0;
}

int CKeycodeScanDlgWnd::TestRightRelease(int, int)
{
    Capture(kRightMouseKey);
    return 0;
}
