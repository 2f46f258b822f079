// The log console: the event log's newest lines, rolled, minimised and
// resized by its edge.
#include "VyxLib/windows/LogConsole.h"

#include <algorithm>
#include <cstring>

#include "VyxLib/log/Logger.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ControlState.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/gui/text/GUIText.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "tvk/strings/TextOps.h"

namespace {

constexpr char kLogConsoleClassName[] = "CLogConsole";
constexpr char kLineTemplate[] = "Label";

// An event without a type counts as not shown.
bool Shown(const LogEvent& event) { return event.type && event.type->IsShown(); }

}  // namespace

CLogConsole::CLogConsole(CGUIWnd* parent) : CGUIControl(parent)
{
    SetTypeContainer();
    updateHook = 1;
    RegisterHandlers();
}

// Only the log pointer is taken over. The list, decorations and edge pointers stay null and the
// rolled and minimised flags false, so the copy shows no lines until PostLoad finds its own
// controls. The handlers are registered afresh because the lambda captures `this`.
CLogConsole::CLogConsole(const CLogConsole& other) : CGUIControl(other), log(other.log)
{
    updateHook = 1;
    RegisterHandlers();
}

CLogConsole::~CLogConsole() { DeleteHandlers(); }

void CLogConsole::GetClassName(tvk::CString& name) const { name = kLogConsoleClassName; }

bool CLogConsole::IsClass(const char* name) const { return tvk::IsName(name, kLogConsoleClassName); }

bool CLogConsole::IsKindOf(const char* name) const
{
    return tvk::IsName(name, kLogConsoleClassName) || tvk::IsName(name, "CGUIControl") || CGUIControl::IsKindOf(name);
}

CGUIControl* CLogConsole::Clone() const { return new CLogConsole(*this); }

bool CLogConsole::OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    return handlers.Dispatch(*this, name, code, sender);
}

void CLogConsole::DeleteHandlers() { handlers.DeleteEventHandlers(); }

// Called from the constructors, where a virtual call runs this class's version even if a subclass
// overrides it. The table is emptied first, so a repeated call does not add the button's handler
// to the old one.
void CLogConsole::RegisterHandlers()
{
    handlers.Clear();
    handlers.Add(
        this, [this](CGUICmdTarget*) { return ToggleRoll() ? 1 : 0; }, gnButtonClicked, "ButtonUnrollConsole", false);
}

void CLogConsole::PostLoad()
{
    CGUIControl::PostLoad();
    // Each cast yields null when the control is missing or of another type, so code that uses
    // these pointers has to test them.
    listBox = dynamic_cast<CGUIListBox*>(FindControl(this, "ListboxConsole"));
    decorations = dynamic_cast<CGUIControl*>(FindControl(this, "ContainerBazmeks"));
    draggingEdge = dynamic_cast<CGUIControl*>(FindControl(this, "DraggingEdge"));
    if (listBox) {
        listBox->Clear();
        listBox->SetMinSize(kMinListSize, kMinListSize);
    }
    for (int i = 0; i < GetChildCount(); ++i)
        if (auto* child = dynamic_cast<CGUIWnd*>(GetChild(i))) child->SetAutoResize(true, false);
    // The limits come from the size the window file gave, so they are set before any saved height
    // is applied. Minimum and maximum width are equal, which leaves only the height free to
    // change.
    SetMinSize(GetWidth(), GetHeight());
    SetMaxSize(GetWidth(), kMaxHeight);
}

void CLogConsole::UpdateHook()
{
    CGUIControl::UpdateHook();
    Refresh();
}

bool CLogConsole::ToggleRoll()
{
    // The flag still holds the old state here: a console that was rolled up gets its parts shown.
    // Flipping it before the loop would invert the result.
    for (CGUIWnd* part :
         {static_cast<CGUIWnd*>(listBox), static_cast<CGUIWnd*>(decorations), static_cast<CGUIWnd*>(draggingEdge)})
        ShowControl(part, isRolledUp);
    isRolledUp = !isRolledUp;
    return isRolledUp;
}

// Gives 0 for a top-level console or a parent that is not drawable; ParentAbsoluteY follows the
// same rule.
int CLogConsole::ParentHeight() const
{
    const auto* parent = dynamic_cast<const CGUIDrawable*>(GetParent());
    return parent && !IsTopLevel() ? parent->GetHeight() : 0;
}

int CLogConsole::ParentAbsoluteY() const
{
    const auto* parent = dynamic_cast<const CGUIDrawable*>(GetParent());
    return parent && !IsTopLevel() ? parent->GetAbsoluteY() : 0;
}

void CLogConsole::SetMinimized(bool minimized)
{
    if (minimized == isMinimized) return;
    isMinimized = minimized;
    // Positions are the parent's: its absolute y drops out of the sums.
    if (minimized) {
        const int edgeY = draggingEdge ? draggingEdge->GetPosY() : 0;
        const int edgeHeight = draggingEdge ? draggingEdge->GetHeight() : 0;
        // Only the position changes, so the full height survives for the restore. With a parent
        // 600 high and an edge 8 high at y 0, the console moves to 592 and its top 8 units remain
        // visible.
        SetPosY(ParentHeight() + edgeY - edgeHeight);
    } else {
        SetPosY(ParentHeight() - GetHeight());
    }
}

void CLogConsole::ResizeLayout(int dx, int dy, int& widthDelta, int& heightDelta, bool start)
{
    // Both deltas are zeroed so that the caller sees no change in size.
    if (isMinimized) {
        widthDelta = heightDelta = 0;
        return;
    }
    CGUIControl::ResizeLayout(dx, dy, widthDelta, heightDelta, start);
}

int CLogConsole::SaveLayout(ConfigFile& config, int32_t storageFlags) const
{
    ConfigFile* layout = config.GetStruct(GetName().CStr(), true);
    if (!layout) return -1;
    layout->AddOrSetBool("minimized", isMinimized, storageFlags);
    layout->AddOrSetInt("height", GetHeight(), storageFlags);
    return 0;
}

int CLogConsole::LoadLayout(ConfigFile& config)
{
    const ConfigFile* layout = config.FindStruct(GetName().CStr());
    if (!layout) return 0;
    // The minimised state goes first because it decides whether the height is used. A console
    // loaded as minimised keeps its current height, and a later restore aligns it by that height.
    if (layout->IsBool("minimized")) SetMinimized(layout->GetBool("minimized"));
    if (!isMinimized && layout->IsInt("height")) Resize(GetWidth(), layout->GetInt("height"), true);
    return 0;
}

void CLogConsole::OnMouseMove(int dx, int dy)
{
    CGUIControl::OnMouseMove(dx, dy);
    if (IsLeftButtonDown()) DragEdgeTo(GetMouseY());
}

// T is where the edge stands when the console has its minimum height at the
// parent's bottom: below it the console slides down, above it the edge
// follows the cursor.
void CLogConsole::DragEdgeTo(int cursorY)
{
    if (!draggingEdge) return;
    const int parentTop = ParentAbsoluteY(), parentHeight = ParentHeight();
    // The edge is handled here only while the console's middle is level with or below the parent's
    // middle.
    if (GetAbsoluteY() + GetHeight() / 2 < parentTop + parentHeight / 2) return;
    // With the parent at 0 and 600 high, the edge at y 0 and a minimum height of 100, the
    // threshold is 500. A cursor exactly on it changes nothing.
    const int threshold = parentTop + parentHeight + draggingEdge->GetPosY() - GetMinHeight();
    if (!isMinimized && GetHeight() <= GetMinHeight() && cursorY > threshold) {
        SetMinimized(true);
        return;
    }
    if (!isMinimized || cursorY >= threshold) return;
    SetMinimized(false);
    // Measured after the restore, since that moves the edge. Continuing the example with an edge 8
    // high and the cursor at 480: the restored console stands at 500, the edge's centre at 504, so
    // it grows by 24 to y 476 and height 124, and its bottom stays at 600.
    const int grow = draggingEdge->GetAbsoluteY() + draggingEdge->GetHeight() / 2 - cursorY;
    SetPosY(GetPosY() - grow);
    SetHeight(GetHeight() + grow, false);
}

// Relies on Refresh having checked both the list box and the log.
void CLogConsole::AddLine(const tvk::CMLString& text)
{
    // The test runs before the new line is added. With a limit of 5, a list of 5 grows to 6; from
    // then on one line leaves for each that comes.
    if (listBox->GetItemCount() > log->maxEventsToPrint) listBox->RemoveItem(0);
    CGUIControl* line = listBox->AddItem(kLineTemplate, false);
    if (!line) return;
    line->SetCaption(text, false);
    CGUIText& lineText = line->GetText();
    // The result is dropped; the call is there to have the text laid out before its height is
    // read.
    lineText.GetHypertextLayout();
    line->SetHeight(lineText.GetTextHeight() + 2 * lineText.GetY(), false);
    listBox->UpdateLayout(false, false);
    listBox->SetScrollFraction(1.0f);
}

void CLogConsole::ShowFrom(size_t first)
{
    const auto& events = log->GetEvents();
    for (size_t i = first; i < events.size(); ++i) {
        LogEvent& event = *events[i];
        event.unshown = false;
        if (!Shown(event)) continue;
        log->BuildText(event);
        AddLine(event.text);
    }
    // Counts log events, not lines: ten events of which three are passed over still give 10.
    // Refresh compares this with the log's size to notice that the log shrank.
    shownCount = int32_t(events.size());
}

void CLogConsole::Refresh()
{
    if (!listBox || !log) return;
    // An unchanged log that is no shorter than at the last pass only needs its new events
    // appended; otherwise the list is rebuilt.
    if (!log->changed && int32_t(log->GetEvents().size()) >= shownCount) {
        ShowFrom(size_t(log->GetFirstUnshownIndex()));
        return;
    }
    listBox->Clear();
    log->TrimEvents();
    // The index is read after the trim, which may move events. A negative index is raised to 0,
    // since as a size_t it would become huge and no event would be shown.
    ShowFrom(size_t(std::max(log->GetFirstPrintIndex(), 0)));
    log->changed = false;
}
