/*
 * Fills two text trees, one with log entries and one with log types, and ties their rows to a
 * popup menu that edits a type. Notifications enter through OnNotify and reach the handlers by a
 * table built at construction; a right click leads from the row to its node and on to the type.
 * PostLoad must find the parts before rows can appear, while a manager may be attached before or
 * after it. Rows carry plain pointers, so OnLogManagerDeleted empties both trees before entries
 * and types go. Changed colours and show choices raise `dirty`, and the next UpdateHook restyles
 * the log rows.
 */
#include "jrxkit/gui/log/GUITreeLog.h"

#include <algorithm>
#include <cstring>

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIMenu.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/controls/GUITextTreeView.h"
#include "jrxkit/gui/file/GUIKeywords.h"
#include "jrxkit/gui/log/LogManager.h"

namespace {

constexpr const char* kLogTreeName = "LogTree";
constexpr const char* kTypeTreeName = "TypeTree";
constexpr const char* kPopupMenuName = "PopupMenu";
constexpr const char* kLogItemName = "LogItem";
constexpr const char* kTypeItemName = "TypeItem";

// A type colour as a row takes it: each channel within 0..1.
struct SRowColour {
    explicit SRowColour(const SLogTypeColour& colour)
    {
        // The colour dialog accepts any finite number, so values are limited here: 1.5 0.2 -3
        // reaches the row as 1 0.2 0.
        for (int i = 0; i < 3; ++i) rgb[i] = std::clamp(colour.rgb[i], 0.0f, 1.0f);
    }
    float rgb[3];
};

// The node a row of `tree` shows, or null when the sender is no such row.
CGUITreeItem* RowNode(CGUICmdTarget* sender, const CGUITextTreeView* tree)
{
    const auto* row = dynamic_cast<const CGUIWnd*>(sender);
    if (!row || !tree || !row->IsClass("CGUITextTreeControl")) return nullptr;
    return tree->ItemOfRow(row);
}

}  // namespace

CGUITreeLog::CGUITreeLog(CGUIWnd* parent) : CGUIControl(parent)
{
    updateHook = 1;
    // A virtual call in a constructor runs this class's version, so a derived override is not
    // reached from here.
    RegisterHandlers();
}

CGUITreeLog::CGUITreeLog(const CGUITreeLog& other) : CGUIControl(other)
{
    updateHook = 1;
    RegisterHandlers();
}

CGUITreeLog::~CGUITreeLog()
{
    // AddNode calls the attached control for each new entry, so the manager must not keep a
    // pointer to a deleted one.
    if (logManager) logManager->SetTreeLog(nullptr);
}

void CGUITreeLog::GetClassName(tvk::CString& name) const { name.Assign("CGUITreeLog"); }

bool CGUITreeLog::IsClass(const char* name) const { return std::strcmp(name, "CGUITreeLog") == 0; }

bool CGUITreeLog::IsKindOf(const char* name) const
{
    return std::strcmp(name, "CGUITreeLog") == 0 || CGUIControl::IsKindOf(name);
}

CGUIControl* CGUITreeLog::Clone() const { return new CGUITreeLog(*this); }

void CGUITreeLog::WriteTypeKeyword(jrx::CSaveStream& stream) { stream.WriteKeyword(gkTREE_LOG); }

CMemoryStats& CGUITreeLog::ReportMemory(CMemoryStats& stats) const
{
    CGUIControl::ReportMemory(stats);
    stats.Add(int32_t(sizeof(CGUITreeLog) - sizeof(CGUIControl)), "GUITreeLog");
    return stats;
}

void CGUITreeLog::SetAutoResize(bool on, bool recursive)
{
    CGUIControl::SetAutoResize(on, recursive);
    if (logTree) logTree->SetAutoResize(on, recursive);
    if (typeTree) typeTree->SetAutoResize(on, recursive);
}

// ---- Handlers -------------------------------------------------------------------

void CGUITreeLog::RegisterHandlers()
{
    handlers.Add(this, &CGUITreeLog::OnLogSelection, gnSelectionChanged, kLogTreeName);
    // The row handlers match the names given to AddTextNode. The press selects the row and the
    // release opens its type's menu.
    handlers.Add(this, &CGUITreeLog::OnLogRowReleased, gnRightRelease, kLogItemName);
    handlers.Add(this, &CGUITreeLog::OnTypeRowReleased, gnRightRelease, kTypeItemName);
    handlers.Add(this, &CGUITreeLog::OnLogRowPressed, gnRightPress, kLogItemName);
    handlers.Add(this, &CGUITreeLog::OnTypeRowPressed, gnRightPress, kTypeItemName);
    handlers.Add(this, &CGUITreeLog::OnClearLog, gnButtonClicked, "ClearLog");
    // One handler serves all three names, because ApplyStateChoice reads the state from the
    // sender's name.
    for (const char* name : {"TypeShowNo", "TypeShowYes", "TypeShowParent"})
        handlers.Add(this, &CGUITreeLog::OnShowChoice, gnMenuItemClicked, name);
    handlers.Add(this, &CGUITreeLog::OnShowForce, gnMenuItemClicked, "TypeShowForce");
    for (const char* name : {"TypeLogNo", "TypeLogYes", "TypeLogParent"})
        handlers.Add(this, &CGUITreeLog::OnLogChoice, gnMenuItemClicked, name);
    for (const char* name : {"TypeExpandNo", "TypeExpandYes", "TypeExpandParent"})
        handlers.Add(this, &CGUITreeLog::OnExpandChoice, gnMenuItemClicked, name);
    handlers.Add(this, &CGUITreeLog::OnPriority, gnMenuItemClicked, "TypePriority");
    handlers.Add(this, &CGUITreeLog::OnTextColour, gnMenuItemClicked, "TypeTextColor");
    handlers.Add(this, &CGUITreeLog::OnBackColour, gnMenuItemClicked, "TypeBgColor");
}

bool CGUITreeLog::OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    return handlers.Dispatch(*this, name, code, sender);
}

int CGUITreeLog::OnLogSelection(CGUICmdTarget*)
{
    HideMenu();
    return 0;
}

int CGUITreeLog::OnLogRowReleased(CGUICmdTarget* sender)
{
    // Rows of the log tree hold a CLogNode and rows of the type tree a CLogType, so looking the
    // row up in the right tree is what makes the cast valid.
    if (const CGUITreeItem* node = RowNode(sender, logTree))
        if (const auto* entry = static_cast<const CLogNode*>(node->GetData())) ShowTypeMenu(entry->GetType());
    return 0;
}

int CGUITreeLog::OnTypeRowReleased(CGUICmdTarget* sender)
{
    if (const CGUITreeItem* node = RowNode(sender, typeTree)) ShowTypeMenu(static_cast<CLogType*>(node->GetData()));
    return 0;
}

int CGUITreeLog::OnLogRowPressed(CGUICmdTarget* sender)
{
    if (RowNode(sender, logTree)) logTree->SelectItemControl(static_cast<CGUIControl*>(sender), false);
    return 0;
}

int CGUITreeLog::OnTypeRowPressed(CGUICmdTarget* sender)
{
    if (RowNode(sender, typeTree)) typeTree->SelectItemControl(static_cast<CGUIControl*>(sender), false);
    return 0;
}

int CGUITreeLog::OnClearLog(CGUICmdTarget*)
{
    // Only the rows go; the manager keeps its entries, and a later PostLoad would list them again.
    ClearLogTree();
    return 0;
}

// ---- Loading, deactivation, frames ------------------------------------------------

void CGUITreeLog::PostLoad()
{
    CGUIControl::PostLoad();
    logTree = dynamic_cast<CGUITextTreeView*>(FindChild(kLogTreeName));
    typeTree = dynamic_cast<CGUITextTreeView*>(FindChild(kTypeTreeName));
    popupMenu = dynamic_cast<CGUIMenu*>(FindChild(kPopupMenuName));
    if (logTree) logTree->SetKeepAtEnd(true);
    // Clearing before the fills below keeps a repeated PostLoad from listing entries and types
    // twice.
    ClearLogTree();
    if (typeTree) typeTree->Clear();
    if (popupMenu) {
        popupMenu->Hide();
        popupMenu->InitLayout();
    }
    if (typeTree && typeTree->GetRoot())
        if (const CLogType* registry = GetLogTypeRegistry()) FillTypeTree(registry, typeTree->GetRoot());
    // For a manager attached before loading, ShowLogNode had no tree to add to, so its entries get
    // their rows here.
    if (logManager) FillLogTree(logManager->GetRootNode());
}

// Gives each descendant of `type` a row, but not `type` itself: a root with A (holding A1) and B
// yields A, A1 under A, then B.
void CGUITreeLog::FillTypeTree(const CLogType* type, CGUITreeItem* parent)
{
    for (int i = 0; i < type->GetChildCount(); ++i) {
        CLogType* child = type->GetChild(i);
        CGUITreeItem* node =
            typeTree->AddTextNode(kTypeItemName, parent, child->GetName().CStr(), child, false, true, nullptr, nullptr);
        FillTypeTree(child, node);
    }
}

void CGUITreeLog::Deactivate(bool notify)
{
    CGUIControl::Deactivate(notify);
    HideMenu();
}

void CGUITreeLog::UpdateHook()
{
    // Without a log tree the flag stays set, so the change is applied once there is one.
    if (!dirty || !logTree || !logTree->GetRoot()) return;
    dirty = false;
    CGUITreeItem* root = logTree->GetRoot();
    for (int i = 0; i < root->GetChildCount(); ++i) ApplyTypeSettings(root->GetChild(i));
    // One layout pass after all rows are restyled serves the whole tree.
    logTree->Relayout(nullptr);
}

void CGUITreeLog::ApplyTypeSettings(CGUITreeItem* node)
{
    auto* textNode = static_cast<CGUITextTreeItem*>(node);
    if (const auto* entry = static_cast<const CLogNode*>(node->GetData())) {
        const CLogType* type = entry->GetType();
        // IsSet is asked before clamping, which would turn the unset red of -1 into 0 and paint
        // the row black. An unset colour leaves the row's present one.
        if (type && type->Settings().textColour.IsSet())
            textNode->SetTextColour(SRowColour(type->Settings().textColour).rgb);
        if (type && type->Settings().backColour.IsSet())
            textNode->SetBackColour(SRowColour(type->Settings().backColour).rgb);
        textNode->SetText(entry->GetName().CStr());
        // An entry without a type is shown, but never forced.
        node->SetShown(IsTypeShown(type), type && type->Settings().showForce);
    }
    for (int i = 0; i < node->GetChildCount(); ++i) ApplyTypeSettings(node->GetChild(i));
}

// ---- The manager and its entries -------------------------------------------------

void CGUITreeLog::SetLogManager(CLogManager* manager)
{
    // Also keeps a manager that is already attached from having its rows rebuilt.
    if (manager == logManager) return;
    if (logManager) logManager->SetTreeLog(nullptr);
    ClearLogTree();
    logManager = manager;
    if (!manager) return;
    // The previous control's detachment sets the manager's tree log to null, so it must come
    // before SetTreeLog(this), or it would undo the new attachment.
    if (CGUITreeLog* previous = manager->GetTreeLog()) previous->SetLogManager(nullptr);
    manager->SetTreeLog(this);
    FillLogTree(manager->GetRootNode());
}

void CGUITreeLog::OnLogManagerDeleted()
{
    // Runs while the manager still exists, since detaching calls back into it. The types are
    // dropped too, because the manager's destructor deletes the registry next.
    SetLogManager(nullptr);
    if (typeTree) typeTree->Clear();
    currentType = nullptr;
    HideMenu();
}

void CGUITreeLog::FillLogTree(const CLogNode* node)
{
    // A parent gets its row before its children, so each child can find it. The node passed in
    // gets none: for ROOT holding A, A's lookup of ROOT fails and A lands at the top level.
    for (int i = 0; i < node->GetChildCount(); ++i) {
        ShowLogNode(node->GetChild(i));
        FillLogTree(node->GetChild(i));
    }
}

CGUITreeItem* CGUITreeLog::FindLogRow(const CLogNode* entry) const
{
    const auto found = logNodes.find(entry);
    return found == logNodes.end() ? nullptr : found->second;
}

void CGUITreeLog::ClearLogTree()
{
    // The map points at nodes of the log tree, so both are emptied together; otherwise FindLogRow
    // could return a node the tree has dropped.
    logNodes.clear();
    if (logTree) logTree->Clear();
}

void CGUITreeLog::ShowLogNode(CLogNode* entry)
{
    if (!logTree || !logTree->GetRoot()) return;
    CGUITreeItem* parent = entry->GetParent() ? FindLogRow(entry->GetParent()) : nullptr;
    // The expand choice is read only when the row is made; a later change affects new rows, not
    // this one.
    CGUITreeItem* node =
        logTree->AddTextNode(kLogItemName, parent ? parent : logTree->GetRoot(), entry->GetName().CStr(), entry,
                             IsTypeExpanded(entry->GetType()), true, nullptr, nullptr);
    // Recorded for the entry's future children. Showing an entry twice would add a second row and
    // leave the map pointing at the newer.
    logNodes[entry] = node;
    ApplyTypeSettings(node);
}
