// The input dialog: its parts, its handlers and the target it writes.
#include "jrxkit/gui/controls/GUIInputDlgWnd.h"

#include <cstring>
#include <string>

#include "jrxkit/gui/controls/GUIEdit.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "tvk/strings/TextOps.h"

namespace {

const char kInputDlgWndClassName[] = "CGUIInputDlgWnd";
const char kEditName[] = "EditBox";
const char kConfirmName[] = "ButtonConfirm";
const char kCancelName[] = "ButtonCancel";
constexpr int kFrameStyle = 7;
constexpr int kCaptionHeight = 24;

// Each byte one unit (0-255), as the edit writes it back.
tvk::CMLString WidenedBytes(const char* text)
{
    std::u16string units;
    // The cast through unsigned char matters where char is signed: byte 0xE9 would otherwise widen
    // to 0xFFE9 instead of 0x00E9. A null text counts as empty.
    for (const char* c = text ? text : ""; *c; ++c) units.push_back(char16_t(static_cast<unsigned char>(*c)));
    tvk::CWString wide;
    wide.AssignN(units.data(), units.size());
    tvk::CMLString result;
    result.SetWide(wide);
    return result;
}

}  // namespace

CGUIInputDlgWnd::CGUIInputDlgWnd(const char* fileName, DesktopWnd* desktop) : CGUIDialogWnd(fileName, desktop)
{
    // Runs in the constructor body, after the base is built from the file, so that FindChild has
    // children to find.
    InitControls();
}

// A virtual call in a destructor runs this class's version, which empties the table while it still
// exists.
CGUIInputDlgWnd::~CGUIInputDlgWnd() { DeleteHandlers(); }

void CGUIInputDlgWnd::GetClassName(tvk::CString& name) const { name = kInputDlgWndClassName; }

bool CGUIInputDlgWnd::IsClass(const char* name) const { return tvk::IsName(name, kInputDlgWndClassName); }

bool CGUIInputDlgWnd::IsKindOf(const char* name) const
{
    return tvk::IsName(name, "CGUIDialogWnd") || tvk::IsName(name, kInputDlgWndClassName) ||
           CGUIDialogWnd::IsKindOf(name);
}

void CGUIInputDlgWnd::InitControls()
{
    RegisterHandlers();
    // With a caption present the dialog itself takes the frame style and the caption gives up its
    // own. The caption keeps its width and becomes 24 high.
    if (auto* caption = dynamic_cast<CGUIWnd*>(FindChild("_Caption"))) {
        SetDummyStyle(kFrameStyle);
        caption->SetDummyStyle(CGUIDrawable::kNoDummyStyle);
        caption->Resize(caption->GetWidth(), kCaptionHeight, true);
    }
    target = nullptr;
    // The result is null when the child is missing or is not an edit. Show and EndDialog test for
    // that.
    editBox = dynamic_cast<CGUIEdit*>(FindChild(kEditName));
    SetMovable(true);
}

void CGUIInputDlgWnd::RegisterHandlers()
{
    // The button handlers are the dialog's (virtual: ending runs this
    // class's EndDialog).
    CGUIDialogWnd* dialog = this;
    // This class's OnNotify consults only this table, so the inherited button handlers have to be
    // entered here again to work.
    handlers.Add(dialog, &CGUIDialogWnd::OnConfirm, gnButtonClicked, kConfirmName);
    handlers.Add(dialog, &CGUIDialogWnd::OnCancel, gnButtonClicked, kCancelName);
    handlers.Add(dialog, &CGUIDialogWnd::OnYes, gnButtonClicked, "ButtonYes");
    handlers.Add(dialog, &CGUIDialogWnd::OnNo, gnButtonClicked, "ButtonNo");
    handlers.Add(dialog, &CGUIDialogWnd::OnAbort, gnButtonClicked, "ButtonAbort");
    handlers.Add(dialog, &CGUIDialogWnd::OnRetry, gnButtonClicked, "ButtonRetry");
    handlers.Add(dialog, &CGUIDialogWnd::OnFail, gnButtonClicked, "ButtonFail");
    handlers.Add(this, &CGUIInputDlgWnd::OnEnterTyped, gnEditEnter, "");
    handlers.Add(this, &CGUIInputDlgWnd::OnEscapeTyped, gnEditEscape, "");
}

void CGUIInputDlgWnd::DeleteHandlers() { handlers.DeleteEventHandlers(); }

bool CGUIInputDlgWnd::OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    return handlers.Dispatch(*this, name, code, sender);
}

bool CGUIInputDlgWnd::IsButtonShown(const char* name) const
{
    const auto* button = dynamic_cast<const CGUICmdTarget*>(FindChild(name));
    // A button that does not exist counts as not shown.
    return button && !button->IsHidden();
}

// Enter confirms only while the confirm button is visible, so the key offers nothing the dialog
// does not show. Otherwise it returns 0 and the dialog stays open.
int CGUIInputDlgWnd::OnEnterTyped(CGUICmdTarget* sender) { return IsButtonShown(kConfirmName) ? OnConfirm(sender) : 0; }

int CGUIInputDlgWnd::OnEscapeTyped(CGUICmdTarget* sender) { return IsButtonShown(kCancelName) ? OnCancel(sender) : 0; }

// The cast is unchecked: the pointer must really be a tvk::CString and must stay valid until
// EndDialog has written to it.
void CGUIInputDlgWnd::SetTarget(void* value) { target = static_cast<tvk::CString*>(value); }

int CGUIInputDlgWnd::SetButtons(int) { return CGUIDialogWnd::SetButtons(gdConfirm | gdCancel); }

void CGUIInputDlgWnd::SetTexts8(int x, int y, const char* caption, const char* message)
{
    // 8-bit texts are keys, localised by the dialog.
    SetTexts(x, y, tvk::CMLString(caption ? caption : ""), tvk::CMLString(message ? message : ""));
}

void CGUIInputDlgWnd::Show()
{
    CGUIDialogWnd::Show();
    if (!editBox) return;
    // The text goes in before the edit is activated, because activation selects the text present
    // at that moment. It is set with false so that it is shown as typed and not localised.
    editBox->SetCaption(WidenedBytes(target ? target->CStr() : ""), false);
    // A second run finds the edit still active: activating it again selects
    // the new text.
    if (editBox->IsActive())
        editBox->Activate(true);
    else
        SetActiveChild(editBox, true);
}

void CGUIInputDlgWnd::EndDialog()
{
    // The write has to come before the base ends the loop, since the caller reads the string once
    // DoModal returns. Clearing the pointer afterwards keeps a second call from writing to a
    // string that may be gone.
    if (target && editBox) editBox->GetCaption().GetWideAsNarrow(*target);
    target = nullptr;
    CGUIDialogWnd::EndDialog();
}
