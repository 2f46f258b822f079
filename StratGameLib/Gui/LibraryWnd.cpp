// The library window's frame: construction, the tab sheet, the handler
// table, the back button and key, the rebuild marks, the pending expand
// and collapse, and the advisor comments and remarks.
#include "StratGameLib/Gui/LibraryWnd.h"

#include <cstring>
#include <iterator>

#include "StratGameLib/Gui/AdvisorComments.h"
#include "VyxLib/database/DatabaseRandom.h"
#include "VyxLib/options/KeyMappingTable.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUITabSheet.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "tvk/object/RandomLcg.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"

namespace {

// This name and the next two are constants because the table below and the methods that enable or
// look up the comments have to agree on them.
constexpr const char* kLibraryNewItemsComment = "BossLibrary2NewItems_LI";
constexpr const char* kNewSectionComment = "BossLibrary3NewSection_LI";
constexpr const char* kReadingComment = "BossLibrary4Reading_LI";
// This one is not in the table: OnSelectionRemark shows it directly instead of leaving it to the
// advisor's choice.
constexpr const char* kRemark = "BossLibrary7NewDetails_LI";
// Each line gives the name, the priority and whether the comment starts inactive. The two about
// news start inactive until OnAdvisorIdle finds something new.
constexpr SAdvisorComment kLibraryComments[] = {
    {"BossLibrary1Records_LI", 2, false}, {kLibraryNewItemsComment, 3, true},   {kNewSectionComment, 3, true},
    {kReadingComment, 2, false},          {"BossLibrary5Careful_LI", 2, false},
};
// One selection in five draws a remark.
constexpr uint32_t kRemarkPercent = 20;

// A sheet missing from the window file gives a null list here and not a failed lookup.
CGUIListBox* SheetList(CGUIControl* sheet, const char* name) { return sheet ? GetListBox(sheet, name) : nullptr; }

}  // namespace

// The order matters: the file has to be loaded before OnLoad can find the tab sheet and the sheets
// by name.
CLibraryWnd::CLibraryWnd(const char* fileName, DesktopWnd* desktop) : CBasicGeosphereWnd(desktop)
{
    RegisterHandlers();
    shortcuts.push_back(kBackAction);
    SetSavesSettings(true);
    SetName("LibraryWnd");
    LoadFromFile(fileName ? fileName : "");
    PostLoad();
    OnLoad();
}

// The handler table was filled with this window as its target, so it is emptied before the window
// goes.
CLibraryWnd::~CLibraryWnd() { DeleteHandlers(); }

void CLibraryWnd::GetClassName(tvk::CString& name) const { name = kClassName; }

// A null name matches nothing, so IsKindOf can pass its argument straight on.
bool CLibraryWnd::IsClass(const char* name) const { return name && std::strcmp(name, kClassName) == 0; }

bool CLibraryWnd::IsKindOf(const char* name) const { return IsClass(name) || CBasicGeosphereWnd::IsKindOf(name); }

void CLibraryWnd::AddHandler(const char* control, int code, SenderAction action)
{
    handlers.AddAction(this, action, code, control);
}

// Handlers are bound to control names and not to single controls. Each sheet has a
// "ListboxSection" and a "ListboxItemsInfo", so one line here serves the lists of all the tabs.
void CLibraryWnd::RegisterHandlers()
{
    AddHandler("ButtonBack", gnButtonClicked, &CLibraryWnd::OnBack);
    AddHandler("TabSheetLibrary", gnSelectionChanged, &CLibraryWnd::OnTabChanged);
    AddHandler("ListboxSection", gnSelectionChanged, &CLibraryWnd::OnSelectionRemark);
    AddHandler("ListboxItemsInfo", gnSelectionChanged, &CLibraryWnd::OnSelectionRemark);
    AddHandler("ControlIconExpanded", gnLeftRelease, &CLibraryWnd::OnCollapseClicked);
    AddHandler("ControlIconCollapsed", gnLeftRelease, &CLibraryWnd::OnExpandClicked);
    // A double click sends the node row itself, whereas the two icons above send the icon, whose
    // parent is the row. The handlers differ for that reason.
    AddHandler("ItemSectionNode", gnLeftDouble, &CLibraryWnd::OnNodeDoubleClicked);
    AddHandler("ItemSectionSubNode", gnLeftRelease, &CLibraryWnd::OnEntryClicked);
}

void CLibraryWnd::DeleteHandlers()
{
    handlers.Clear();
    CBasicGeosphereWnd::DeleteHandlers();
}

// Nothing is handled before the window is initialised. A notification that finds a handler here
// ends here, and the base class sees only the rest.
bool CLibraryWnd::OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    if (!IsInitialised()) return false;
    if (handlers.InvokeFirstMatch(name, code, sender)) return true;
    return CBasicGeosphereWnd::OnNotify(name, code, sender);
}

void CLibraryWnd::OnLoad()
{
    tabSheet = GetTabSheet(this, "TabSheetLibrary");
    // A sheet that is not found stays null, which GetTree, GetInfo and StartBuild allow for.
    for (int tab = 0; tab < etCount; ++tab) sheets[size_t(tab)] = GetControl(this, kSheetNames[tab]);
    if (tabSheet) tabSheet->SelectTab(0, false);
}

// The search starts in the tab's own sheet because the list has the same name on each of them. The
// tab has to lie between 0 and etCount - 1, as it indexes the array unchecked.
CGUIListBox* CLibraryWnd::GetTree(int tab) const { return SheetList(sheets[size_t(tab)], "ListboxSection"); }

CGUIListBox* CLibraryWnd::GetInfo(int tab) const { return SheetList(sheets[size_t(tab)], "ListboxItemsInfo"); }

int CLibraryWnd::OnKeyDown(int key, int count, int flags)
{
    // The strategic windows' navigation keys stay with the other windows.
    const int answer = CCmdTargetWnd::OnKeyDown(key, count, flags);
    const CKeyMappingTable* keys = GetKeyMapping();
    if (!keys) return answer;
    // The key leads back in addition to what the base class did with it; the answer returned is
    // still that of the base class.
    for (const int32_t action : shortcuts)
        if (action == kBackAction && keys->IsActionKey(action, key, GetModifierState())) GoBack();
    return answer;
}

// The marker is set first so that GoBack will close the window instead of switching to another
// one. DismissAdvisor, called last, builds the active tab.
void CLibraryWnd::OpenFromTactical()
{
    CStratWindowSwitch::Get().SetPreviousKind(kOpenedFromOutside);
    Enable();
    Show();
    DismissAdvisor();
}

void CLibraryWnd::GoBack()
{
    const int32_t previous = CStratWindowSwitch::Get().GetPreviousKind();
    if (previous != kOpenedFromOutside) {
        SwitchToWindow(previous);
        return;
    }
    // The close command is posted to the desktop, not carried out here, since this runs inside the
    // window's own click or key handler.
    if (DesktopWnd* desktop = GetDesktop()) desktop->PostCommand(kCloseCommand, this);
}

// Marks every tab for rebuilding but builds only the active one; the others follow when they are
// selected. The news flags have to be lowered before that build, because DetectNew raises them
// during it.
void CLibraryWnd::DismissAdvisor()
{
    CBasicGeosphereWnd::DismissAdvisor();
    nodeToExpand = nodeToCollapse = nullptr;
    rebuild.fill(true);
    newSection = newItems = false;
    UpdateActiveTab();
    for (const SAdvisorComment& comment : kLibraryComments)
        RegisterAdvisorComment(comment.name, comment.priority, comment.inactive);
}

// The flags gather the news of the tabs built since DismissAdvisor last lowered them, so the
// comments can become active later, when another tab is opened.
void CLibraryWnd::OnAdvisorIdle(int32_t)
{
    EnableAdvisorComment(kLibraryNewItemsComment, newItems, 0);
    EnableAdvisorComment(kNewSectionComment, newSection, 0);
}

// Finds the tab by comparing sheet pointers. The answer is -1 without a tab sheet, without an
// active sheet or when the sheet is not one of the known ones, so callers test it before using it
// as an index.
int CLibraryWnd::GetActiveTab() const
{
    const CGUIWnd* active = tabSheet ? tabSheet->GetActiveSheet() : nullptr;
    for (int tab = 0; active && tab < etCount; ++tab)
        if (sheets[size_t(tab)] == active) return tab;
    return -1;
}

void CLibraryWnd::UpdateActiveTab()
{
    using Builder = void (CLibraryWnd::*)();
    // The position in this table is the tab's number. Each builder has to clear the mark of that
    // same tab through StartBuild, or the tab would be built again at every selection.
    static constexpr Builder kBuilders[etCount] = {&CLibraryWnd::BuildTechnologiesTab, &CLibraryWnd::BuildFacilitiesTab,
                                                   &CLibraryWnd::BuildItemsTab, &CLibraryWnd::BuildUnitsTab,
                                                   &CLibraryWnd::BuildStoriesTab};
    const int tab = GetActiveTab();
    if (tab >= 0 && rebuild[size_t(tab)]) (this->*kBuilders[tab])();
}

// The mark is cleared even when the sheet is missing, so the build is not tried again until
// DismissAdvisor sets the marks anew.
bool CLibraryWnd::StartBuild(int tab)
{
    rebuild[size_t(tab)] = false;
    if (!sheets[size_t(tab)]) return false;
    ++builds[size_t(tab)];
    return true;
}

void CLibraryWnd::OnTabChanged(CGUICmdTarget*)
{
    UpdateActiveTab();
    // The reading comment loses every tie against comments of its priority.
    if (SAdvisorMessage* reading = FindAdvisorComment(kReadingComment)) {
        BasicApp* app = BasicApp::GetApp();
        reading->lastShown = app ? app->GetTime() : 0;
    }
}

void CLibraryWnd::OnSelectionRemark(CGUICmdTarget*)
{
    tvk::CRandomLcg* random = GetPresentationRandom();
    // This test comes before the draw, so a selection made while the advisor speaks uses up no
    // random number.
    if (GetAdvisorSpeech() != CAdvisorBar::kNoSpeech || !random) return;
    // The remainder runs from 0 to 99, and 0 to 19 bring the remark.
    if (random->Next() % 100 < kRemarkPercent) ShowAdvisor(true, kRemark, true);
}

// The click only notes the node, which is the icon's parent; Update does the work. That way the
// icon is not hidden while its own click is still being handled.
void CLibraryWnd::OnCollapseClicked(CGUICmdTarget* icon)
{
    if (auto* control = dynamic_cast<CGUIWnd*>(icon)) nodeToCollapse = dynamic_cast<CGUIControl*>(control->GetParent());
}

void CLibraryWnd::OnExpandClicked(CGUICmdTarget* icon)
{
    if (auto* control = dynamic_cast<CGUIWnd*>(icon)) nodeToExpand = dynamic_cast<CGUIControl*>(control->GetParent());
}

// The row value decides the direction: 1 means expanded and leads to collapsing, anything else to
// expanding.
void CLibraryWnd::OnNodeDoubleClicked(CGUICmdTarget* sender)
{
    auto* node = dynamic_cast<CGUIControl*>(sender);
    if (!node) return;
    (GetListRowValue(*node) == 1 ? nodeToCollapse : nodeToExpand) = node;
}

// The entry's row value is its number, the same one its first information row carries.
void CLibraryWnd::OnEntryClicked(CGUICmdTarget* sender)
{
    auto* entry = dynamic_cast<CGUIControl*>(sender);
    const int tab = GetActiveTab();
    if (entry && tab >= 0) ScrollToEntry(GetInfo(tab), GetListRowValue(*entry));
}

void CLibraryWnd::Update()
{
    CBasicGeosphereWnd::Update();
    CGUIControl* expand = nodeToExpand;
    CGUIControl* collapse = nodeToCollapse;
    // The requests are cleared before they are carried out, so each runs once. Should both name
    // the same node, the collapse comes second and wins.
    nodeToExpand = nodeToCollapse = nullptr;
    if (expand) ApplyPendingNode(expand, true);
    if (collapse) ApplyPendingNode(collapse, false);
}

void CLibraryWnd::ApplyPendingNode(CGUIControl* node, bool expand)
{
    if (CGUIControl* icon = GetControl(node, "ControlIconExpanded")) expand ? icon->Show() : icon->Hide();
    if (CGUIControl* icon = GetControl(node, "ControlIconCollapsed")) expand ? icon->Hide() : icon->Show();
    // The new state has to be stored before ApplyExpansion runs, since that reads it from the row
    // to decide which entries to show.
    SetListRowValue(*node, expand ? 1 : 0);
    // The row's parent is the list's scroll panel, whose parent is the list.
    CGUIWnd* panel = dynamic_cast<CGUIWnd*>(node->GetParent());
    auto* list = panel ? dynamic_cast<CGUIListBox*>(panel->GetParent()) : nullptr;
    if (!list) return;
    // The changes to the entries and the new layout are bracketed as one update. The scrolling
    // waits until after it, when the node has its final place.
    list->BeginUpdate();
    ApplyExpansion(list, true);
    list->EndUpdate();
    list->ScrollToItem(node, false);
}
