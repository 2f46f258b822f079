/*
 * Builds a window of sample controls from a GUI file and reacts to their notifications.
 * CreateControlGallery constructs the window, loads it and then runs PostLoad, which looks up the
 * controls by name and fills in their first values. From then on OnNotify passes each notification
 * to the handler registered for its sender name and code. The handlers reach the controls through
 * the pointers PostLoad stored, and each tolerates a control that was not found.
 */
#include "tools/window/ControlGallery.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "jrxkit/gui/controls/GUIDialogWnd.h"
#include "jrxkit/gui/controls/GUIProgressBar.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/controls/GUIStackedBar.h"
#include "jrxkit/gui/controls/GUITextTreeView.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/controls/GUIButton.h"

namespace {

constexpr const char* kToolKeyword = "TOOL_WND";
constexpr int kRadioChanged = 3;
constexpr int kBecameChecked = 10;
constexpr int kBecameUnchecked = 11;
constexpr int kTimerTick = 16;
constexpr int kTickStep = 2;
constexpr int kClickStep = 10;

// The tree page's nodes: a text and its depth, in display order.
constexpr struct {
    const char* text;
    // 1 is a top node. A node hangs below the nearest earlier one that is a level higher, so the
    // order matters; FillTree has room for depths up to 3.
    int depth;
} kTreeNodes[] = {{"Controls", 1}, {"Buttons", 2},   {"Button", 3},  {"Check box", 3},   {"Lists", 2},
                  {"List box", 3}, {"Tree view", 3}, {"Windows", 1}, {"Tool window", 2}, {"Dialog", 2}};

// The stacked bar's three segments for each item of the radio group.
constexpr float kSplits[][3] = {{1, 1, 1}, {2, 3, 5}, {5, 3, 2}};

}  // namespace

// Writes the same word that ReadCustomControl compares with, so a saved tool window can be
// recognised on reading.
void CGalleryToolWnd::WriteTypeKeyword(jrx::CSaveStream& stream) { stream.WriteWord(kToolKeyword); }

CControlGalleryWnd::CControlGalleryWnd(DesktopWnd* desktop) : CGUIWnd(desktop)
{
    // The names must match those of the controls in the GUI file. One control may have several
    // entries with different codes, as "Running" does.
    handlers.Add(this, &CControlGalleryWnd::OnTimerTick, kTimerTick, "Timer");
    handlers.Add(this, &CControlGalleryWnd::OnStepClicked, gnButtonClicked, "Step");
    handlers.Add(this, &CControlGalleryWnd::OnRunningChecked, kBecameChecked, "Running");
    handlers.Add(this, &CControlGalleryWnd::OnRunningUnchecked, kBecameUnchecked, "Running");
    handlers.Add(this, &CControlGalleryWnd::OnSplitChanged, kRadioChanged, "Split");
    handlers.Add(this, &CControlGalleryWnd::OnAskClicked, gnButtonClicked, "Ask");
    handlers.Add(this, &CControlGalleryWnd::OnAboutClicked, gnButtonClicked, "About");
    handlers.Add(this, &CControlGalleryWnd::OnRenameClicked, gnButtonClicked, "Rename");
}

// Returns 0 for a missing or foreign keyword, -1 when the tool window cannot be read, and 1 once
// it is added. Until the release the unique_ptr owns the window, so a failed read deletes it.
int CControlGalleryWnd::ReadCustomControl(jrx::CLoadStream& stream)
{
    const char* keyword = stream.ReadString();
    if (!keyword || std::strcmp(keyword, kToolKeyword) != 0) return 0;
    std::unique_ptr<CGalleryToolWnd> tool(new CGalleryToolWnd(this));
    if (tool->Read(stream) != 0) return -1;
    AddChild(tool.release(), true);
    return 1;
}

bool CControlGalleryWnd::OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    return handlers.Dispatch(*this, name, code, sender);
}

void CControlGalleryWnd::PostLoad()
{
    // A cast gives null both for a missing control and for one of another type, so the handlers
    // test these pointers before use.
    progress = dynamic_cast<CGUIProgressBar*>(FindChildRecursive("Progress"));
    stacked = dynamic_cast<CGUIStackedBar*>(FindChildRecursive("Stacked"));
    timer = dynamic_cast<CGUIWnd*>(FindChildRecursive("Timer"));
    answer = dynamic_cast<CGUIWnd*>(FindChildRecursive("Answer"));
    nameLabel = dynamic_cast<CGUIWnd*>(FindChildRecursive("Name"));
    if (progress) progress->SetPercent(0);
    // Brings the stacked bar in line with the item checked in the file, before any change is
    // notified.
    if (const auto* split = dynamic_cast<CGUIRadioButton*>(FindChildRecursive("Split")))
        ShowSplit(split->GetCheckedIndex());
    if (auto* tree = dynamic_cast<CGUITextTreeView*>(FindChildRecursive("Tree"))) FillTree(*tree);
    CGUIWnd::PostLoad();
}

// Adds to the shown percentage and starts over at 0 once the sum passes 100: 90 + 10 shows 100,
// the next click gives 110 and so 0. Returns 0 when there is no bar to move.
int CControlGalleryWnd::StepProgress(int percent)
{
    if (!progress) return 0;
    // Nothing is shown before the first value.
    const int next = std::max(progress->GetPercent(), 0) + percent;
    progress->SetPercent(next > 100 ? 0 : next);
    return 1;
}

int CControlGalleryWnd::OnTimerTick(CGUICmdTarget*) { return StepProgress(kTickStep); }

int CControlGalleryWnd::OnStepClicked(CGUICmdTarget*) { return StepProgress(kClickStep); }

// A hidden timer component stays silent.
int CControlGalleryWnd::OnRunningChecked(CGUICmdTarget*)
{
    if (timer) timer->Show();
    return 1;
}

int CControlGalleryWnd::OnRunningUnchecked(CGUICmdTarget*)
{
    if (timer) timer->Hide();
    return 1;
}

int CControlGalleryWnd::OnSplitChanged(CGUICmdTarget* group)
{
    if (const auto* split = dynamic_cast<CGUIRadioButton*>(group)) ShowSplit(split->GetCheckedIndex());
    return 1;
}

int CControlGalleryWnd::OnAskClicked(CGUICmdTarget*)
{
    const int pressed =
        ShowMessage(gdYes | gdNo | gdCancel, 0, "Question", "Do you like the gallery? Y, N or Esc", nullptr);
    // The label shows the numeric result of ShowMessage, not the button's caption.
    if (answer) answer->SetCaptionText(("Answer: " + std::to_string(pressed)).c_str());
    return 1;
}

int CControlGalleryWnd::OnAboutClicked(CGUICmdTarget*)
{
    ShowMessage(gdConfirm, 0, "About", "One control of each kind", nullptr);
    return 1;
}

int CControlGalleryWnd::OnRenameClicked(CGUICmdTarget*)
{
    CGUIWndManager* manager = GetManager();
    if (!manager || !nameLabel) return 0;
    // Cancel brings the typed text back too: only OK renames.
    std::u16string typed = name;
    // Tests the confirm bit alone. The accepted text is kept in the member and offered as the
    // starting text next time.
    if (manager->InputBox(u"Type a name and press Enter", u"Name", typed) & gdConfirm) {
        name = typed;
        tvk::CMLString shown;
        // The joined temporary string lives until the end of this statement, so its characters
        // stay valid through SetWide.
        shown.SetWide(tvk::CWString((u"Name: " + name).c_str()));
        nameLabel->SetCaption(shown, false);
    }
    return 1;
}

// Rows are cloned from the hidden template "Node"; the first node starts
// expanded.
void CControlGalleryWnd::FillTree(CGUITextTreeView& tree)
{
    // Slot d holds the latest node of depth d; slot 0 stays null, which makes depth 1 a top node.
    // "Lists" replaces "Buttons" in slot 2, so "List box" lands below "Lists".
    CGUITreeItem* parents[4] = {nullptr, nullptr, nullptr, nullptr};
    for (const auto& node : kTreeNodes) {
        // Comparing addresses works because the loop variable is a reference into the table; a
        // copy would never match.
        const bool first = &node == &kTreeNodes[0];
        parents[node.depth] =
            tree.AddTextNode("Node", parents[node.depth - 1], node.text, nullptr, first, true, nullptr, nullptr);
    }
}

void CControlGalleryWnd::ShowSplit(int index)
{
    constexpr int kSplitCount = int(sizeof(kSplits) / sizeof(kSplits[0]));
    // Also turns away a negative index. The count comes from the table, so a new row widens the
    // range by itself.
    if (!stacked || index < 0 || index >= kSplitCount) return;
    const float* values = kSplits[index];
    // The first argument is the sum of the row: index 1 passes 10 with 2, 3 and 5.
    stacked->SetValues(values[0] + values[1] + values[2], values, 3);
}

// Returns null when the file cannot be loaded, and the half-built window is deleted. Otherwise the
// caller receives the released pointer. PostLoad has to follow the load, since it searches the
// loaded children.
CGUIWnd* CreateControlGallery(DesktopWnd* desktop)
{
    auto gallery = std::make_unique<CControlGalleryWnd>(desktop);
    if (gallery->LoadFromFile(CControlGalleryWnd::kFileName) != 0) return nullptr;
    gallery->PostLoad();
    gallery->SetMovable(true);
    return gallery.release();
}
