#pragma once
// CGUIEdit: the single-line text entry of the window files ("EDIT"). It
// edits the control's caption text (CGUIText: characters, caret, scroll
// offset, width limit) from the keyboard, keeps a selection between an
// anchor and the caret index (mouse drags and Shift keys extend it), copies,
// cuts and pastes through the clipboard (system/Clipboard.h), toggles an
// overwrite mode with Insert and refuses the characters of a list. The caret
// is a blinking bar drawn on the canvas, or a child named "_Cursor" moved to
// the caret. Indexes are UTF-16 units of the wide text.
//
// Notifications to the parent: 3 after every character it handles (after
// the character's own code), 12 Enter (and, with auto enter, losing the
// focus after a change), 13 Escape, 14 Up, 15 Down. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "jrxkit/gui/window/GUIControl.h"

// The codes an edit sends its parent.
enum EGUIEditNotification : int {
    gnEditChanged = 3,
    gnEditEnter = 12,
    gnEditEscape = 13,
    gnEditUp = 14,
    gnEditDown = 15,
};

class CGUIEdit : public CGUIControl {
public:
    explicit CGUIEdit(CGUIWnd* parent);
    // Copies the control, the refused characters, overwrite allowed and mode
    // and auto enter; the rest starts at its defaults, then PostLoad finds
    // the copy's own "_Cursor" and makes its own timer.
    CGUIEdit(const CGUIEdit& other);
    // The cursor timer goes with the edit (the window kills the rest).
    ~CGUIEdit() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;
    // The edit's own table ("Overwrite", "Selection", "Scrollable", "Auto
    // enter", "Auto cursor pos Y"), built only in editor mode and searched
    // before the control's.
    void RegisterProperties() override;
    void DeletePropertyDescs() override;
    GUIPropertyList& ListProperties(GUIPropertyList& list) override;

    // Characters the keyboard never enters (null or empty: none).
    void SetRefusedCharacters(const char16_t* characters);
    const std::u16string& GetRefusedCharacters() const { return refused; }

    // Selection: [min(anchor, caret index), max(...)); empty when equal.
    int GetSelectionAnchor() const { return anchor; }
    int GetCaretIndex() const { return caretIndex; }
    int GetSelectionStart() const { return anchor < caretIndex ? anchor : caretIndex; }
    int GetSelectionEnd() const { return anchor < caretIndex ? caretIndex : anchor; }
    bool HasSelection() const { return anchor != caretIndex; }
    // Selects [anchor, caretIndex) as the mouse would (clamped to the text).
    void SetSelection(int anchorIndex, int caret);

    bool IsOverwriteAllowed() const { return overwriteAllowed; }
    void SetOverwriteAllowed(bool on) { overwriteAllowed = on; }
    bool IsOverwriteMode() const { return overwriteMode; }
    bool IsSelectionAllowed() const { return selectionAllowed; }
    void SetSelectionAllowed(bool on) { selectionAllowed = on; }
    bool IsAutoEnter() const { return autoEnter; }
    void SetAutoEnter(bool on) { autoEnter = on; }
    bool GetCaretFollowsTextTop() const { return caretFollowsTextTop; }
    void SetCaretFollowsTextTop(bool on) { caretFollowsTextTop = on; }
    bool IsChanged() const { return changed; }
    bool IsCaretBlinkOn() const { return caretBlinkOn; }
    bool IsSelectAllPending() const { return selectAllPending; }
    int GetCursorTimer() const { return cursorTimer; }
    // The "_Cursor" child found by PostLoad, or null (the drawn bar).
    CGUIWnd* GetCaretControl() const { return caretControl; }
    // The whole text as UTF-16.
    std::u16string GetWideText() const;

    // After every caret change: the caret control goes to the caret, or the
    // drawn bar shows at once (blink phase on, timer restarted) and the look
    // is rebuilt.
    void UpdateCaret();

    // Activation selects the whole text with the caret at 0; the next left
    // press is then ignored. Deactivation collapses the selection to its
    // start and, with auto enter after a change, sends 12.
    void Activate(bool notify) override;
    void Deactivate(bool notify) override;
    // While an edit lies in the active chain, clicks on other top windows
    // keep the activation.
    bool CanLoseActivation() override { return false; }

    // The left button: a press places the caret (anchor and caret index), a
    // held drag moves the caret index, the release places both; a double
    // press selects all without a double-click notification.
    void OnLeftPress(int x, int y) override;
    void OnLeftRelease(int x, int y) override;
    void OnLeftDouble(int x, int y) override;
    int TestLeftDouble(int, int) override { return 0; }
    void OnHover(int x, int y, bool inside) override;
    // Editing keys: End, Home, Left, Right (Shift extends), Up, Down,
    // Insert (Ctrl copies, Shift pastes, alone toggles overwrite), Delete
    // (Shift cuts). 0 when handled.
    int OnKeyDown(int key, int count, int flags) override;
    // Characters: Ctrl+C, Backspace, Enter, Ctrl+V, Ctrl+X, Escape and text;
    // Tab and refused characters are passed on (1). 0 when handled.
    int OnChar(int character, int flags) override;

    // The caption with the selection collapsed and the caret at 0.
    void SetCaption(const tvk::CMLString& text, bool localize) override;
    // The window layer's pass with an empty section, then UpdateCaret.
    void Localize(const char* section, bool showAsWritten) override;
    // The clamped move and resize without the children's rules; the text's
    // width and height limits grow by what was applied.
    bool ResizeBy(int dx, int dy, int dw, int dh, bool start) override;
    // Finds "_Cursor"; without it makes the "Cursor timer". Inactive edits
    // hide the caret.
    void PostLoad() override;

    // Sunken frame in the system colours, the selection and the caret bar.
    void BuildFallbackLook(jrx::Canvas& canvas) const override;
    EFace GetFaceColour(float rgb[3]) const override;

    // "ALLOW_SELECTION", "ALLOW_OVERWRITE", "ALLOW_AUTOENTER",
    // "AUTO_CURSOR_POS_Y", then the control's.
    int ReadProperty(jrx::CLoadStream& stream) override;
    void WriteTypeKeyword(jrx::CSaveStream& stream) override;
    int WriteProperties(jrx::CSaveStream& stream) override;
    // The control rows, then "GUIEdit": own members and the refused list.
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;
    CGUIControl* Clone() const override;

protected:
    const CGUIPropertyDesc* FindPropertyDesc(const tvk::CString& name) const override;
    // Notification `code` from this edit.
    void NotifyOwn(int code) { NotifyParent(GetName(), code, this); }

private:
    static constexpr const char* kCursorTimerName = "Cursor timer";

    void StartCursorTimer();
    void OnCursorTick();
    // The character index nearest to absolute x.
    int HitIndex(int x) const;
    // Anchor and caret index both at the text's caret.
    void CollapseAtTextCaret();
    // The whole text selected as activation and double clicks do.
    void SelectAll();
    // Deletes a non-empty selection; the caret goes to its start.
    void DeleteSelection();
    void CopySelection() const;
    // Selection deleted, clipboard inserted at the caret, changed.
    void Paste();
    void TypeCharacter(char16_t character);
    // The key's effect; false when the edit does not take it.
    bool ApplyKey(int key);
    // The character's effect; false when passed on.
    bool ApplyCharacter(int character);
    void RestartCaretAnimations();
    // The text was edited in place: its graphics are built again.
    void TextEdited();

    std::vector<std::unique_ptr<CGUIPropertyDesc>> editProperties;
    std::u16string refused;
    bool caretBlinkOn = true;
    bool selectAllPending = false;
    bool overwriteAllowed = true;
    bool overwriteMode = false;
    int cursorTimer = -1;
    int anchor = 0;
    int caretIndex = 0;
    bool selectionAllowed = true;
    CGUIWnd* caretControl = nullptr;
    bool autoEnter = false;
    bool caretFollowsTextTop = true;
    bool changed = false;
};
