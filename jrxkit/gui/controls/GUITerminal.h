#pragma once
// CGUITerminal: the console control of the window files ("TERMINAL"): a
// scrolling message log "_MessageLog" (a list box whose "_Item" template is
// cloned for every line) above a one-line command entry "_EditLine" (an
// edit), with a history of the entered lines. Every entered line is echoed
// into the log; "clear log" empties the log, any other line reaches the
// parent as notification 12 with the terminal as sender, and the parent
// reads it back as the last line. Up and Down walk the history, Escape
// empties the entry. The back-quote and the tilde never reach the entry:
// they open and close the console.
//
// The log keeps the newest kMaxLogLines lines and the history the newest
// kMaxHistory entries, so a long session does not grow them without end.
// Main thread only.
#include <cstdint>
#include <deque>

#include "jrxkit/gui/base/GUIEventHandler.h"
#include "jrxkit/gui/window/GUIControl.h"

class CGUIEdit;
class CGUIListBox;

// The codes a terminal sends its parent.
enum EGUITerminalNotification : int {
    gnTerminalLineEntered = 12,  // a line was entered (the edit line's Enter)
};

class CGUITerminal : public CGUIControl {
public:
    static constexpr int kMaxLogLines = 5000;
    static constexpr int kMaxHistory = 500;

    explicit CGUITerminal(CGUIWnd* parent);
    // The parts are copied with the children; the copy's history is empty.
    CGUITerminal(const CGUITerminal& other);
    ~CGUITerminal() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;

    // Adds a clone of the log's "_Item" showing `text` (hypertext mark-up on
    // when `hypertext` is not 0) and scrolls to the end; the oldest line goes
    // when the log is full. Nothing without a log or a template.
    virtual void AddLine(const tvk::CMLString& text, intptr_t hypertext);
    // Enter: echo, "clear log" or notification 12, then history.
    virtual int OnEnter(CGUICmdTarget* sender);
    // Up: the previous history entry; nothing at the oldest.
    virtual int OnHistoryBack(CGUICmdTarget* sender);
    // Down: the next history entry; nothing at the newest.
    virtual int OnHistoryForward(CGUICmdTarget* sender);
    // Escape: the entry emptied, the history position past the newest.
    virtual int OnEscape(CGUICmdTarget* sender);

    // The last entered line, one byte per character (the low byte).
    const tvk::CString& GetLastLine() const { return lastLine; }
    const std::deque<tvk::CString>& GetHistory() const { return history; }
    int GetHistoryPosition() const { return historyPosition; }
    CGUIEdit* GetEditLine() const { return editLine; }
    CGUIListBox* GetMessageLog() const { return messageLog; }

    // Once loaded the handler table takes the entry's notifications.
    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override;
    // With both parts: the log cleared, the entry emptied and refusing the
    // back-quote and the tilde.
    void PostLoad() override;
    // "EDIT" makes the entry, "LISTBOX" the log (whatever their names in the
    // file); other controls are ordinary children.
    int ReadControl(jrx::CLoadStream& stream) override;
    void WriteTypeKeyword(jrx::CSaveStream& stream) override;
    CMemoryStats& ReportMemory(CMemoryStats& stats) const override;
    // The entry follows the bottom edge and the width, the log both sizes.
    bool ResizeBy(int dx, int dy, int dw, int dh, bool start) override;
    // Recursive: the log follows as well.
    void SetAutoResize(bool on, bool recursive) override;
    CGUIHierarchyObject* RemoveChild(CGUIHierarchyObject* child) override;
    void DeleteChildren() override;
    CGUIControl* Clone() const override;

    virtual void DeleteHandlers();
    virtual void RegisterHandlers();

private:
    // The entry shows `text` as written.
    void SetEntryText(const tvk::CString& text);
    void AppendHistory(const tvk::CString& line);

    CGUIEventHandlerTable handlers;
    tvk::CString lastLine;
    CGUIEdit* editLine = nullptr;
    CGUIListBox* messageLog = nullptr;
    std::deque<tvk::CString> history;
    int32_t historyPosition = -1;
};
