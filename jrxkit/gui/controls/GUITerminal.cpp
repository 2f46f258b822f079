#include "jrxkit/gui/controls/GUITerminal.h"

#include <cstring>
#include <memory>

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "jrxkit/gui/controls/GUIEdit.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/file/GUIKeywords.h"
#include "jrxkit/gui/text/GUIText.h"
#include "jrxkit/gui/window/CopiedChild.h"
#include "tvk/strings/TextOps.h"

namespace {

const char kTerminalClassName[] = "CGUITerminal";
const char kEditLineName[] = "_EditLine";
const char kMessageLogName[] = "_MessageLog";
const char kLogItemTemplate[] = "_Item";
const char kClearLog[] = "clear log";
// The console key's characters: typing them would put them into the line
// that the key is about to hide.
const char16_t kRefused[] = u"`~";

// Each byte one unit, as the history keeps the lines.
tvk::CMLString WidenedLine(const tvk::CString& text)
{
    tvk::CMLString line(text.CStr());
    line.WidenPlain();
    return line;
}

}  // namespace

CGUITerminal::CGUITerminal(CGUIWnd* parent) : CGUIControl(parent) { RegisterHandlers(); }

CGUITerminal::CGUITerminal(const CGUITerminal& other) : CGUIControl(other)
{
    // The window copy cloned every child at its index.
    editLine = CopiedChild<CGUIEdit>(*this, other.editLine, "CGUIEdit");
    messageLog = CopiedChild<CGUIListBox>(*this, other.messageLog, "CGUIListBox");
    RegisterHandlers();
}

CGUITerminal::~CGUITerminal() { DeleteHandlers(); }

void CGUITerminal::GetClassName(tvk::CString& name) const { name = kTerminalClassName; }

bool CGUITerminal::IsClass(const char* name) const { return tvk::IsName(name, kTerminalClassName); }

bool CGUITerminal::IsKindOf(const char* name) const
{
    return tvk::IsName(name, "CGUIControl") || tvk::IsName(name, kTerminalClassName) || CGUIControl::IsKindOf(name);
}

CGUIControl* CGUITerminal::Clone() const { return new CGUITerminal(*this); }

// Handlers ---------------------------------------------------------------------------

void CGUITerminal::DeleteHandlers() { handlers.DeleteEventHandlers(); }

void CGUITerminal::RegisterHandlers()
{
    handlers.Add(this, &CGUITerminal::OnEnter, gnEditEnter, kEditLineName);
    handlers.Add(this, &CGUITerminal::OnHistoryBack, gnEditUp, kEditLineName);
    handlers.Add(this, &CGUITerminal::OnHistoryForward, gnEditDown, kEditLineName);
    handlers.Add(this, &CGUITerminal::OnEscape, gnEditEscape, kEditLineName);
}

bool CGUITerminal::OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    return handlers.Dispatch(*this, name, code, sender);
}

// Lines and history --------------------------------------------------------------------

void CGUITerminal::AddLine(const tvk::CMLString& text, intptr_t hypertext)
{
    if (!messageLog) return;
    CGUIControl* item = messageLog->InsertItem(kLogItemTemplate, kLogItemTemplate, "", false, false, -1);
    if (!item) return;
    item->SetCaption(text, false);
    if (hypertext) item->GetText().SetHypertext(true);
    while (messageLog->GetItemCount() > kMaxLogLines) messageLog->RemoveItem(0);
    messageLog->UpdateScrollBar();
    messageLog->LayoutItems();
    messageLog->SetScrollFraction(1);
}

int CGUITerminal::OnEnter(CGUICmdTarget*)
{
    if (!editLine) return 1;
    const tvk::CMLString typed = editLine->GetCaption();
    tvk::CString line;
    typed.GetWideAsNarrow(line);
    AddLine(typed, 0);
    if (line == kClearLog) {
        if (messageLog) messageLog->Clear();
    } else {
        NotifyParent(GetName(), gnTerminalLineEntered, this);
    }
    lastLine = line;
    AppendHistory(line);
    SetEntryText(tvk::CString());
    return 1;
}

void CGUITerminal::AppendHistory(const tvk::CString& line)
{
    history.push_back(line);
    while (int(history.size()) > kMaxHistory) history.pop_front();
    historyPosition = int32_t(history.size());
}

int CGUITerminal::OnHistoryBack(CGUICmdTarget*)
{
    if (historyPosition <= 0) return 1;
    --historyPosition;
    SetEntryText(history[size_t(historyPosition)]);
    return 1;
}

int CGUITerminal::OnHistoryForward(CGUICmdTarget*)
{
    if (historyPosition < 0 || historyPosition >= int(history.size()) - 1) return 1;
    ++historyPosition;
    SetEntryText(history[size_t(historyPosition)]);
    return 1;
}

int CGUITerminal::OnEscape(CGUICmdTarget*)
{
    SetEntryText(tvk::CString());
    historyPosition = int32_t(history.size());
    return 1;
}

void CGUITerminal::SetEntryText(const tvk::CString& text)
{
    if (editLine) editLine->SetCaption(WidenedLine(text), false);
}

// Loading and layout --------------------------------------------------------------------

void CGUITerminal::PostLoad()
{
    if (!editLine || !messageLog) return;
    messageLog->Clear();
    editLine->SetRefusedCharacters(kRefused);
    SetEntryText(tvk::CString());
    CGUIControl::PostLoad();
}

int CGUITerminal::ReadControl(jrx::CLoadStream& stream)
{
    const int keyword = stream.ReadKeyword();
    std::unique_ptr<CGUIControl> part;
    if (keyword == gkEDIT)
        part = std::make_unique<CGUIEdit>(this);
    else if (keyword == gkLISTBOX)
        part = std::make_unique<CGUIListBox>(this);
    if (!part) {
        stream.UnreadToken();
        return CGUIControl::ReadControl(stream);
    }
    if (part->Read(stream) == -1) return -1;
    part->SetName(keyword == gkEDIT ? kEditLineName : kMessageLogName);
    CGUIControl* attached = part.release();
    if (keyword == gkEDIT)
        editLine = static_cast<CGUIEdit*>(attached);
    else
        messageLog = static_cast<CGUIListBox*>(attached);
    AddChild(attached, true);
    return 1;
}

void CGUITerminal::WriteTypeKeyword(jrx::CSaveStream& stream) { stream.WriteKeyword(gkTERMINAL); }

bool CGUITerminal::ResizeBy(int dx, int dy, int dw, int dh, bool start)
{
    int widthDelta = dw, heightDelta = dh;
    if (DragResize(dx, dy, widthDelta, heightDelta, start)) return true;
    if (editLine) editLine->ResizeBy(0, heightDelta, widthDelta, 0, start);
    return messageLog ? messageLog->ResizeBy(0, 0, widthDelta, heightDelta, start) : false;
}

void CGUITerminal::SetAutoResize(bool on, bool recursive)
{
    CGUIControl::SetAutoResize(on, recursive);
    if (recursive && messageLog) messageLog->SetAutoResize(on, recursive);
}

CGUIHierarchyObject* CGUITerminal::RemoveChild(CGUIHierarchyObject* child)
{
    if (child && child == editLine) editLine = nullptr;
    if (child && child == messageLog) messageLog = nullptr;
    return CGUIControl::RemoveChild(child);
}

void CGUITerminal::DeleteChildren()
{
    editLine = nullptr;
    messageLog = nullptr;
    CGUIControl::DeleteChildren();
}

CMemoryStats& CGUITerminal::ReportMemory(CMemoryStats& stats) const
{
    CGUIControl::ReportMemory(stats);
    if (editLine) editLine->ReportMemory(stats);
    if (messageLog) messageLog->ReportMemory(stats);
    int32_t own = int32_t(sizeof(CGUITerminal) - sizeof(CGUIControl)) + int32_t(lastLine.GetLength());
    for (const tvk::CString& line : history) own += int32_t(sizeof(line) + size_t(line.GetLength()));
    stats.Add(own, "GUITerminal");
    return stats;
}
