// The edit's keyboard: caret keys, clipboard keys and typed characters.
#include "jrxkit/gui/controls/GUIEdit.h"
#include "jrxkit/gui/system/Clipboard.h"
#include "jrxkit/gui/text/GUIText.h"
#include "platform/window/VirtualKeys.h"

namespace {

// The characters the keyboard makes of control keys.
enum EControlCharacter : int {
    // Ctrl with a letter gives the letter's place in the alphabet: C is 3, V is 22, X is 24.
    ccCopy = 3,
    ccBackspace = 8,
    ccTab = 9,
    ccLineFeed = 10,
    ccEnter = 13,
    ccPaste = 22,
    ccCut = 24,
    ccEscape = 27,
};

}  // namespace

void CGUIEdit::DeleteSelection()
{
    if (!HasSelection()) return;
    GetText().DeleteRange(GetSelectionStart(), GetSelectionEnd());
    // The old selection ends may lie past the shortened text, so both are brought to the caret
    // that DeleteRange left.
    CollapseAtTextCaret();
}

void CGUIEdit::CopySelection() const
{
    // Substring takes a start and a length: a selection from 3 to 7 asks for 4 characters at 3.
    // The callers check for a selection first, so an empty text does not replace the clipboard's.
    const std::u16string part = GetText().Substring(GetSelectionStart(), GetSelectionEnd() - GetSelectionStart());
    tvk::CWString wide;
    wide.AssignN(part.data(), part.size());
    SetClipboardText(wide);
}

void CGUIEdit::Paste()
{
    // The selection goes before the clipboard is read, so it is removed even when there is no text
    // to paste.
    DeleteSelection();
    const tvk::CWString pasted = GetClipboardText();
    GetText().InsertString(pasted.CStr());
    UpdateCaret();
    TextEdited();
    CollapseAtTextCaret();
}

// Keys ------------------------------------------------------------------------------------

bool CGUIEdit::ApplyKey(int key)
{
    CGUIText& text = GetText();
    switch (key) {
    case plat::VK_END:
    case plat::VK_HOME:
    case plat::VK_LEFT:
    case plat::VK_RIGHT:
        // Shift with no selection yet starts one: the anchor is set at the caret before the caret
        // moves. From 4, Shift+Right twice leaves the anchor at 4 and the caret at 6; the second
        // press finds a selection and skips this step.
        if (!HasSelection() && IsShiftDown()) CollapseAtTextCaret();
        if (key == plat::VK_END) text.CaretToEnd();
        if (key == plat::VK_HOME) text.CaretHome();
        if (key == plat::VK_LEFT) text.CaretLeft();
        if (key == plat::VK_RIGHT) text.CaretRight();
        return true;
    case plat::VK_UP: NotifyOwn(gnEditUp); return true;
    case plat::VK_DOWN: NotifyOwn(gnEditDown); return true;
    case plat::VK_INSERT:
        // Ctrl is tested before Shift, so with a selection and both keys held the key copies. The
        // toggled mode has an effect only while overwriteAllowed is set, as TypeCharacter tests
        // both.
        if (HasSelection() && IsCtrlDown())
            CopySelection();
        else if (IsShiftDown())
            Paste();
        else
            overwriteMode = !overwriteMode;
        return true;
    case plat::VK_DELETE:
        if (!HasSelection()) {
            text.Delete();
        } else {
            // Shift+Delete cuts, so the copy has to come before the deletion empties the
            // selection.
            if (IsShiftDown()) CopySelection();
            DeleteSelection();
        }
        TextEdited();
        return true;
    default: return false;
    }
}

int CGUIEdit::OnKeyDown(int key, int, int)
{
    RestartCaretAnimations();
    // A key the edit does not use returns 1 with the caret and the selection untouched; 0 means it
    // was handled.
    if (!ApplyKey(key)) return 1;
    UpdateCaret();
    // A move without Shift drops the selection. Insert is left out so that Ctrl+Insert keeps the
    // copied text selected.
    if (!IsShiftDown() && key != plat::VK_INSERT) CollapseAtTextCaret();
    caretIndex = GetText().GetCaret();
    // With selecting forbidden the anchor follows the caret, so Shift with an arrow key moves
    // without selecting.
    if (!selectionAllowed) anchor = caretIndex;
    MarkLookChanged();
    return 0;
}

// Characters --------------------------------------------------------------------------------

void CGUIEdit::TypeCharacter(char16_t character)
{
    // A selection is replaced by the typed character. Otherwise overwrite mode removes one
    // character first: "abc" with the caret after "a" becomes "axc" when x is typed.
    CGUIText& text = GetText();
    if (HasSelection())
        DeleteSelection();
    else if (overwriteAllowed && overwriteMode)
        text.Delete();
    // A character that does not fit is dropped; the edit still counts as
    // changed.
    text.InsertChar(character);
    CollapseAtTextCaret();
    UpdateCaret();
    TextEdited();
}

bool CGUIEdit::ApplyCharacter(int character)
{
    CGUIText& text = GetText();
    switch (character) {
    case ccCopy:
        // The code counts as handled even when nothing is copied, which keeps the control
        // character from being typed into the text.
        if (HasSelection() && IsCtrlDown()) CopySelection();
        return true;
    case ccBackspace:
        if (HasSelection())
            DeleteSelection();
        else
            text.Backspace();
        UpdateCaret();
        CollapseAtTextCaret();
        TextEdited();
        return true;
    // Tab is reported as unhandled, so OnChar returns 1 and sends no gnEditChanged.
    case ccTab: return false;
    case ccLineFeed: return true;
    case ccEnter: NotifyOwn(gnEditEnter); return true;
    case ccPaste:
        if (IsCtrlDown()) Paste();
        return true;
    case ccCut:
        if (HasSelection() && IsCtrlDown()) {
            CopySelection();
            DeleteSelection();
            TextEdited();
        }
        return true;
    case ccEscape: NotifyOwn(gnEditEscape); return true;
    default: TypeCharacter(char16_t(character)); return true;
    }
}

int CGUIEdit::OnChar(int character, int)
{
    RestartCaretAnimations();
    // Refused characters are stopped before any handling, so they neither touch the selection nor
    // send a notification.
    if (refused.find(char16_t(character)) != std::u16string::npos) return 1;
    if (!ApplyCharacter(character)) return 1;
    // Sent for each character ApplyCharacter takes, also for a copy or Escape that leaves the text
    // as it was. For Enter and Escape it follows their own notification.
    NotifyOwn(gnEditChanged);
    return 0;
}
