/*
 * Runs a console window whose parts are found by name once its window file is loaded; a part that
 * is absent or of another class becomes a null pointer that the methods check. Notifications pass
 * through the handler table: an entered line becomes a command in the manager's queue, and a tab
 * change may move the caret. Messages take a separate path, waiting in `pending` until UpdateHook
 * finds the message page ready and flushes them into the list box. Construction order matters,
 * because parts can be bound only after loading.
 */
#include "jrxkit/gui/console/GUIConsoleWnd.h"

#include <cstring>

#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/controls/GUIEdit.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/controls/GUITabSheet.h"
#include "jrxkit/gui/controls/GUITerminal.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "tvk/strings/TextOps.h"

namespace {

const char kApplicationConsoleWndClassName[] = "CGUIApplicationConsoleWnd";
const char kTerminalName[] = "Terminal";
const char kConsoleLogName[] = "_ConsoleLog";
const char kTabSheetName[] = "_TabSheet";
const char kConsoleItemTemplate[] = "_Item";
// The parts that follow the window's size besides the terminal, which
// follows it with its own parts.
const char* const kResizingParts[] = {kTabSheetName, "_SheetList",    "Sheet 0", "Sheet 1",
                                      "Sheet 2",     kConsoleLogName, "TreeLog"};
constexpr int kConsoleCommand = 0;
constexpr int kLoadMinWidth = 200, kLoadMinHeight = 300;
constexpr int kMinSide = 116;

// The static_cast checks nothing itself, so `kind` must name T or a class derived from it;
// IsKindOf then guards the cast.
template <class T>
T* FindPart(const CGUIWnd& window, const char* name, const char* kind)
{
    CGUIHierarchyObject* found = window.FindChildRecursive(name);
    return found && found->IsKindOf(kind) ? static_cast<T*>(found) : nullptr;
}

// Whether `object` lies in `ancestor`'s subtree below `top`.
bool IsInside(const CGUIHierarchyObject* object, const CGUIHierarchyObject* ancestor, const CGUIHierarchyObject* top)
{
    // Stopping at `top` matters: a top-level window is its own parent, so climbing past it would
    // never end. `top` must therefore lie above `object`. A null object gives false.
    for (; object && object != top; object = object->GetParent())
        if (object == ancestor) return true;
    return false;
}

}  // namespace

CGUIApplicationConsoleWnd::CGUIApplicationConsoleWnd(const char* fileName, DesktopWnd* desktop) : CGUIWnd(desktop)
{
    // A virtual call made in a constructor reaches this class's version, so a derived class's
    // override does not run here. The same holds for DeleteHandlers in the destructor.
    RegisterHandlers();
    Hide();
    LoadFromFile(fileName ? fileName : "");
    PostLoad();
    if (CGUIWndManager* manager = GetManager()) manager->RegisterWindow(this);
    SetMinSize(kLoadMinWidth, kLoadMinHeight);
    BindParts();
    if (terminal) terminal->SetAutoResize(true, true);
    if (consoleLog) consoleLog->Clear();
    for (const char* name : kResizingParts)
        if (auto* part = FindPart<CGUIWnd>(*this, name, "CGUIWnd")) part->SetAutoResize(true, false);
    // Replaces the 200 by 300 minimum set after loading, once the parts have been told to follow
    // the window's size.
    SetMinSize(kMinSide, kMinSide);
    if (desktop) SetMaxSize(desktop->GetGuiWidth(), desktop->GetGuiHeight());
}

CGUIApplicationConsoleWnd::~CGUIApplicationConsoleWnd() { DeleteHandlers(); }

void CGUIApplicationConsoleWnd::GetClassName(tvk::CString& name) const { name = kApplicationConsoleWndClassName; }

bool CGUIApplicationConsoleWnd::IsClass(const char* name) const
{
    return tvk::IsName(name, kApplicationConsoleWndClassName);
}

bool CGUIApplicationConsoleWnd::IsKindOf(const char* name) const
{
    return tvk::IsName(name, "CGUIWnd") || tvk::IsName(name, kApplicationConsoleWndClassName) ||
           CGUIWnd::IsKindOf(name);
}

// The pointers are borrowed from the window tree, which owns the parts. If a part is deleted or
// replaced, bind again before using them.
void CGUIApplicationConsoleWnd::BindParts()
{
    terminal = FindPart<CGUITerminal>(*this, kTerminalName, "CGUITerminal");
    consoleLog = FindPart<CGUIListBox>(*this, kConsoleLogName, "CGUIListBox");
    tabSheet = FindPart<CGUITabSheet>(*this, kTabSheetName, "CGUITabSheet");
}

// Handlers ---------------------------------------------------------------------------

void CGUIApplicationConsoleWnd::DeleteHandlers() { handlers.DeleteEventHandlers(); }

void CGUIApplicationConsoleWnd::RegisterHandlers()
{
    handlers.Add(this, &CGUIApplicationConsoleWnd::OnLineEntered, gnTerminalLineEntered, kTerminalName);
    handlers.Add(this, &CGUIApplicationConsoleWnd::OnTabChanged, gnSelectionChanged, kTabSheetName);
}

bool CGUIApplicationConsoleWnd::OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    return handlers.Dispatch(*this, name, code, sender);
}

int CGUIApplicationConsoleWnd::OnLineEntered(CGUICmdTarget*)
{
    if (CGUIWndManager* manager = GetManager()) manager->GetCommandQueue().PushCommand(kConsoleCommand, this, 0);
    return 1;
}

int CGUIApplicationConsoleWnd::OnTabChanged(CGUICmdTarget*)
{
    const CGUITabSheet* tabs = GetTabSheet();
    const CGUIWnd* sheet = tabs ? tabs->GetActiveSheet() : nullptr;
    // Without a tab sheet or an active page the caret still goes to the command line. With a page
    // shown, it goes there only if the terminal lies inside that page, so other pages do not lose
    // the focus to it.
    if (!sheet || IsInside(terminal, sheet, this)) ActivateEditLine();
    return 1;
}

void CGUIApplicationConsoleWnd::ActivateEditLine()
{
    if (CGUIEdit* editLine = terminal ? terminal->GetEditLine() : nullptr) editLine->ActivateChain(true);
}

// Showing and printing -------------------------------------------------------------------

void CGUIApplicationConsoleWnd::Show()
{
    ActivateEditLine();
    CGUIWnd::Show();
}

void CGUIApplicationConsoleWnd::PrintLine(const tvk::CMLString& line, bool hypertext)
{
    if (terminal) terminal->AddLine(line, hypertext ? 1 : 0);
}

tvk::CString CGUIApplicationConsoleWnd::GetLastLine() const
{
    return terminal ? terminal->GetLastLine() : tvk::CString();
}

// Console messages ------------------------------------------------------------------------

void CGUIApplicationConsoleWnd::UpdateHook()
{
    CGUIWnd::UpdateHook();
    const CGUITabSheet* tabs = GetTabSheet();
    if (!consoleLog || !tabs || tabs->GetActiveTab() != kMessagePage) return;
    // The count test lets the first messages in whatever the scroll position. After that, a list
    // scrolled back to 0.4 stays still while messages gather in `pending`, until it is at exactly
    // 1 again.
    if (consoleLog->GetItemCount() == 0 || consoleLog->GetScrollFraction() == 1.0f) FlushPendingMessages();
}

// `bit` is one of the colour bits. Attributes 0xC0 (red and bright) give 255, 0, 0 for red, green
// and blue; 0x60 (red and green) gives 128, 128, 0. The bright bit alone gives 0 for all three.
int CGUIApplicationConsoleWnd::ColourComponent(uint16_t attributes, uint16_t bit)
{
    if (!(attributes & bit)) return 0;
    return (attributes & cmBright) ? 255 : 128;
}

void CGUIApplicationConsoleWnd::FlushPendingMessages()
{
    if (!consoleLog || pending.empty()) return;
    // Nothing called in this loop may queue a message: growing `pending` could move its storage
    // while the loop still refers to it.
    for (const SConsoleMessage& message : pending) {
        CGUIControl* item = consoleLog->InsertItem(kConsoleItemTemplate, kConsoleItemTemplate, "", false, false, -1);
        // A message whose item was not created is passed over and then cleared with the rest, so
        // it is not tried again.
        if (!item) continue;
        item->SetCaption(message.text, false);
        item->SetTextColorAll(ColourComponent(message.attributes, cmRed), ColourComponent(message.attributes, cmGreen),
                              ColourComponent(message.attributes, cmBlue));
    }
    pending.clear();
    // Laid out at the end: a layout from the top would leave the list off
    // its end, and later messages would never be moved in.
    consoleLog->UpdateLayout(true, false);
    consoleLog->SetScrollFraction(1);
}
