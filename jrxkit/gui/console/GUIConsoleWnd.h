#pragma once
// CGUIApplicationConsoleWnd: the engine's system console, a top-level
// window built from a window file ("Interface/Configs/System/
// ApplicationConsoleWnd.txt") with a tab sheet "_TabSheet" of three pages:
// the command terminal "Terminal", the console message log "_ConsoleLog" and
// the log tree "TreeLog". The window manager owns it, prints into its
// terminal and runs every line entered there: an entered line posts
// application command 0 with the console as target, and the manager reads
// the line back with GetLastLine. Console messages queued from outside wait
// until the message page is shown with its list at the end, then appear
// there in their colours. Missing parts are tolerated: what needs them does
// nothing. Main thread only.
#include <cstdint>
#include <vector>

#include "jrxkit/gui/base/GUIEventHandler.h"
#include "jrxkit/gui/window/GUIWnd.h"

class CGUIListBox;
class CGUITabSheet;
class CGUITerminal;

// Colour bits of a console message's attributes.
enum EConsoleMessageColour : uint16_t {
    cmBlue = 0x10,
    cmGreen = 0x20,
    cmRed = 0x40,
    cmBright = 0x80,
};

struct SConsoleMessage {
    tvk::CMLString text;
    tvk::CString source;  // kept with the message, not shown
    uint16_t attributes = 0;
};

class CGUIApplicationConsoleWnd : public CGUIWnd {
public:
    static constexpr const char* kFileName = "Interface/Configs/System/ApplicationConsoleWnd.txt";
    // The tab of the console message page.
    static constexpr int kMessagePage = 1;

    // Loads the window file, registers with the desktop's window manager and
    // starts hidden.
    CGUIApplicationConsoleWnd(const char* fileName, DesktopWnd* desktop);
    ~CGUIApplicationConsoleWnd() override;

    void GetClassName(tvk::CString& name) const override;
    bool IsClass(const char* name) const override;
    bool IsKindOf(const char* name) const override;

    // Puts the caret into the command line, then shows the window.
    void Show() override;
    bool OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender) override;
    // The frame's update walk, while shown: the pending messages move into
    // the message log when its page is shown and the list is empty or at
    // its end.
    void UpdateHook() override;

    // Into the terminal's log; nothing without a terminal.
    void PrintLine(const tvk::CMLString& line, bool hypertext);
    // The terminal's last entered line (empty without a terminal).
    tvk::CString GetLastLine() const;
    // Queues a message for the message page.
    void QueueMessage(const SConsoleMessage& message) { pending.push_back(message); }
    const std::vector<SConsoleMessage>& GetPendingMessages() const { return pending; }
    // Appends the pending messages to the message log, coloured, and
    // scrolls it to the end.
    void FlushPendingMessages();
    // One colour component from its bit and the bright bit: 255, 128 or 0.
    static int ColourComponent(uint16_t attributes, uint16_t bit);

    CGUITerminal* GetTerminal() const { return terminal; }
    CGUIListBox* GetConsoleLog() const { return consoleLog; }
    CGUITabSheet* GetTabSheet() const { return tabSheet; }

    virtual void DeleteHandlers();
    virtual void RegisterHandlers();
    // A line entered in the terminal: application command 0 is posted.
    virtual int OnLineEntered(CGUICmdTarget* sender);
    // The terminal's page shown: the caret goes into the command line.
    virtual int OnTabChanged(CGUICmdTarget* sender);

private:
    void BindParts();
    void ActivateEditLine();

    CGUIEventHandlerTable handlers;
    CGUITerminal* terminal = nullptr;
    CGUIListBox* consoleLog = nullptr;
    CGUITabSheet* tabSheet = nullptr;
    std::vector<SConsoleMessage> pending;
};
