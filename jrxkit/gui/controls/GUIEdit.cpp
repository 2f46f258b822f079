// The edit's life, activation, caret and mouse: everything but the keys, the
// window file and the look.
#include "jrxkit/gui/controls/GUIEdit.h"

#include <algorithm>
#include <cstring>

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/fonts/TextRenderer.h"
#include "jrxkit/gui/text/GUIText.h"
#include "platform/SystemInfo.h"
#include "tvk/strings/TextOps.h"

namespace {

const char kEditClassName[] = "CGUIEdit";
const char kCaretName[] = "_Cursor";

}  // namespace

// Only the property table is set up here. The caret child and the blink timer wait for PostLoad,
// so until then cursorTimer is -1 and caretControl is null.
CGUIEdit::CGUIEdit(CGUIWnd* parent) : CGUIControl(parent) { RegisterProperties(); }

CGUIEdit::CGUIEdit(const CGUIEdit& other)
    : CGUIControl(other),
      refused(other.refused),
      overwriteAllowed(other.overwriteAllowed),
      overwriteMode(other.overwriteMode),
      autoEnter(other.autoEnter)
{
    // The copy's timer id and caret pointer still hold their defaults here, so PostLoad finds or
    // makes its own and never touches those of `other`.
    RegisterProperties();
    PostLoad();
}

CGUIEdit::~CGUIEdit()
{
    if (!caretControl && IsActive() && cursorTimer != -1) KillTimer(cursorTimer);
}

void CGUIEdit::GetClassName(tvk::CString& name) const { name = kEditClassName; }

bool CGUIEdit::IsClass(const char* name) const { return tvk::IsName(name, kEditClassName); }

bool CGUIEdit::IsKindOf(const char* name) const
{
    return tvk::IsName(name, "CGUIControl") || tvk::IsName(name, kEditClassName) || CGUIControl::IsKindOf(name);
}

CGUIControl* CGUIEdit::Clone() const { return new CGUIEdit(*this); }

void CGUIEdit::SetRefusedCharacters(const char16_t* characters) { refused = characters ? characters : u""; }

std::u16string CGUIEdit::GetWideText() const
{
    const tvk::CWString& wide = GetCaption().GetWide();
    return std::u16string(wide.CStr(), wide.GetLength());
}

void CGUIEdit::SetSelection(int anchorIndex, int caret)
{
    // With 5 units of text, (-2, 9) becomes 0 and 5. The anchor may lie after the caret index. The
    // text's own caret is not moved.
    const int length = int(GetCaption().GetWide().GetLength());
    anchor = std::clamp(anchorIndex, 0, length);
    caretIndex = std::clamp(caret, 0, length);
    if (!selectionAllowed) anchor = caretIndex;
    MarkLookChanged();
}

// Caret ---------------------------------------------------------------------------

void CGUIEdit::StartCursorTimer()
{
    // The lambda captures nothing, so the cast relies on the timer handing back the edit it was
    // added to.
    cursorTimer = AddTimer(plat::GetCaretBlinkTime(), kCursorTimerName,
                           [](CGUICmdTarget* owner, int) { static_cast<CGUIEdit*>(owner)->OnCursorTick(); });
}

void CGUIEdit::OnCursorTick()
{
    if (caretControl) return;
    caretBlinkOn = !caretBlinkOn;
    MarkLookChanged();
}

void CGUIEdit::UpdateCaret()
{
    // The position comes from the text's caret, not from caretIndex, so callers set the text's
    // caret first.
    const CGUIText& text = GetText();
    if (caretControl) {
        caretControl->SetPosX(text.GetX() + text.GetCaretX());
        if (caretFollowsTextTop) caretControl->SetPosY(text.GetY());
        return;
    }
    caretBlinkOn = true;
    // Restarting shows the bar at once after every move.
    if (cursorTimer != -1) RestartTimer(plat::GetCaretBlinkTime(), cursorTimer);
    MarkLookChanged();
}

void CGUIEdit::RestartCaretAnimations()
{
    if (caretControl) caretControl->PlayTextureAnimations(true);
}

void CGUIEdit::CollapseAtTextCaret()
{
    anchor = caretIndex = GetText().GetCaret();
    MarkLookChanged();
}

void CGUIEdit::TextEdited()
{
    // Deactivate reads this flag to decide whether auto enter has something to report.
    changed = true;
    RefreshCaption();
}

// Activation -------------------------------------------------------------------------

void CGUIEdit::SelectAll()
{
    const int length = int(GetCaption().GetWide().GetLength());
    // Without selection both ends go to the text's end, which leaves an empty range.
    anchor = selectionAllowed ? 0 : length;
    caretIndex = length;
    selectAllPending = true;
    MarkLookChanged();
}

void CGUIEdit::Activate(bool notify)
{
    CGUIControl::Activate(notify);
    if (caretControl) {
        if (caretControl->IsHidden()) caretControl->Show();
    } else {
        caretBlinkOn = true;
        if (cursorTimer != -1) RestartTimer(plat::GetCaretBlinkTime(), cursorTimer);
    }
    // The selection ends at the text's length while the text's caret goes to 0 below. UpdateCaret
    // runs last because it shows wherever that caret then is.
    SelectAll();
    overwriteMode = false;
    changed = false;
    GetText().SetCaret(0);
    UpdateCaret();
}

void CGUIEdit::Deactivate(bool notify)
{
    CGUIControl::Deactivate(notify);
    if (caretControl) {
        if (!caretControl->IsHidden()) caretControl->Hide();
    } else if (cursorTimer != -1) {
        StopTimer(cursorTimer);
    }
    // The start is computed from both old ends before either is assigned.
    anchor = caretIndex = GetSelectionStart();
    MarkLookChanged();
    if (changed && autoEnter) {
        // Cleared before the notification, so a handler that deactivates the edit again does not
        // cause a second Enter.
        changed = false;
        NotifyOwn(gnEditEnter);
    }
}

void CGUIEdit::PostLoad()
{
    // A child of that name that is not a window gives null, and the edit then draws its own bar.
    caretControl = dynamic_cast<CGUIWnd*>(FindChild(kCaretName));
    if (caretControl && !IsActive()) caretControl->Hide();
    if (!caretControl) {
        // The id is tested first, so a repeated PostLoad adds no second timer. An inactive edit
        // keeps the stopped timer's id, which Activate uses to restart it.
        if (cursorTimer == -1) StartCursorTimer();
        if (!IsActive() && cursorTimer != -1) StopTimer(cursorTimer);
    }
    selectAllPending = false;
    CGUIControl::PostLoad();
}

// Mouse ---------------------------------------------------------------------------------

int CGUIEdit::HitIndex(int x) const
{
    const DesktopWnd* desktop = GetDesktop();
    const TextRenderer* renderer = desktop ? desktop->GetTextRenderer() : nullptr;
    if (!renderer) return 0;
    // From absolute x to an offset within the text: x 130, edit at 100 and text at 5 give 25.
    int offset = x - GetText().GetX() - GetAbsoluteX();
    return renderer->GetCaretIndex(GetText().GetFont(), GetCaption().GetWide().CStr(), offset);
}

void CGUIEdit::OnLeftPress(int x, int)
{
    // This keeps the click that activates the edit from collapsing the selection just made. The
    // matching release clears the flag.
    if (selectAllPending) return;
    const int index = HitIndex(x);
    GetText().SetCaret(index);
    UpdateCaret();
    anchor = caretIndex = index;
}

void CGUIEdit::OnHover(int x, int, bool inside)
{
    // Outside the edit the index stays at its last value. Inside, only the selection end moves;
    // the text's caret follows at the release.
    if (!inside) return;
    caretIndex = HitIndex(x);
    if (!selectionAllowed) anchor = caretIndex;
    MarkLookChanged();
}

void CGUIEdit::OnLeftRelease(int x, int)
{
    if (selectAllPending && HasSelection()) {
        selectAllPending = false;
        return;
    }
    caretIndex = HitIndex(x);
    if (!selectionAllowed) anchor = caretIndex;
    // An anchor left from a longer text can span too much: anchor 11 and caret 4 in a text of 4
    // units span 7, so both become 4.
    if (GetSelectionEnd() - GetSelectionStart() > int(GetCaption().GetWide().GetLength()))
        anchor = caretIndex = GetSelectionStart();
    GetText().SetCaret(caretIndex);
    UpdateCaret();
}

void CGUIEdit::OnLeftDouble(int, int) { SelectAll(); }

// Text ------------------------------------------------------------------------------------

void CGUIEdit::SetCaption(const tvk::CMLString& text, bool localize)
{
    // Collapsed before the text is replaced: a selection of 3 to 8 becomes 3, and a new text of 2
    // units then lowers it to 2.
    anchor = caretIndex = GetSelectionStart();
    CGUIControl::SetCaption(text, localize);
    // The text may have become shorter than the collapsed selection.
    anchor = caretIndex = std::min(caretIndex, int(GetCaption().GetWide().GetLength()));
    GetText().SetCaret(0);
    UpdateCaret();
}

void CGUIEdit::Localize(const char*, bool showAsWritten)
{
    // The caller's section is ignored. The text may differ afterwards, so the caret is placed
    // again.
    CGUIControl::Localize("", showAsWritten);
    UpdateCaret();
}

bool CGUIEdit::ResizeBy(int dx, int dy, int dw, int dh, bool start)
{
    // DragResize may reduce these copies to what the size limits allow: of a growth of 30 with 10
    // left, the text's width limit gets 10. When it answers true the text limits stay as they are.
    int widthDelta = dw, heightDelta = dh;
    if (DragResize(dx, dy, widthDelta, heightDelta, start)) return true;
    CGUIText& text = GetText();
    text.SetWidthLimit(text.GetWidthLimit() + widthDelta);
    text.SetHeightLimit(text.GetHeightLimit() + heightDelta);
    return false;
}
