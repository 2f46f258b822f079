// The manufacture window's frame: construction, the controls bound after
// loading, the handler table, the keys, the order edits of the next frame,
// the refresh on activation, the advisor comments and the tutorial hints.
#include "StratGameLib/Gui/ManufactureWnd.h"

#include <cstring>
#include <iterator>

#include "StratGameLib/Gui/GeosphereWnd.h"
#include "StratGameLib/Gui/PeopleWnd.h"
#include "StratGameLib/Gui/RowLookup.h"
#include "StratGameLib/Gui/StrategicShow.h"
#include "StratGameLib/economy/Manufacture.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratHelpers.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/StratTutorialState.h"
#include "VyxLib/database/TutorialIds.h"
#include "VyxLib/options/KeyMappingTable.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/base/GUIEvents.h"

namespace {

// The queue scrolls while an item is held this near its edge.
constexpr int kManufactureQueueScrollZone = 40;

// The advisor's comments: the stems of this window with the advisor's suffix.
constexpr const char* kNoProdComment = "BossProduction1NoProd_SC";
constexpr const char* kSerialComment = "BossProduction2SerialProd_SC";
constexpr const char* kMaterialComment = "BossProduction3MaterialNeeded_SC";
constexpr const char* kManufactureParallelComment = "BossProduction4ParalelProd_SC";
constexpr const char* kAmmoComment = "BossProduction5Ammo_SC";
constexpr const char* kRobotComment = "BossProduction6Robot_SC";
constexpr const char* kTrainingComment = "BossProduction7WpnTraining_SC";

// Tutorial pages: the workshops list, then the order of a queue.
constexpr int kManufactureListHint = tiSManList;
constexpr int kManufactureOrderHint = tiSManOrder;

}  // namespace

// The order matters: handlers go in by control name, so they need no loaded controls, while OnLoad
// looks the controls up and has to wait until LoadFromFile has read the layout. A null file name
// is passed on as an empty one.
CManufactureWnd::CManufactureWnd(const char* fileName, DesktopWnd* desktop) : CBasicGeosphereWnd(desktop)
{
    RegisterHandlers();
    // OnKeyDown walks this copy and works out a command from the distance between a row and
    // kShortcutRows[0], so the rows have to stay consecutive and in the header's order.
    shortcuts.assign(std::begin(kShortcutRows), std::end(kShortcutRows));
    SetName("ManufactureWnd");
    LoadFromFile(fileName ? fileName : "");
    PostLoad();
    OnLoad();
    ConnectStateHandler(&PumpMeetingEvents);
}

// Inside a destructor the virtual call resolves to this class's DeleteHandlers, which clears its
// own table and then calls the base version.
CManufactureWnd::~CManufactureWnd() { DeleteHandlers(); }

void CManufactureWnd::GetClassName(tvk::CString& name) const { name = kClassName; }

bool CManufactureWnd::IsClass(const char* name) const { return name && std::strcmp(name, kClassName) == 0; }

// Answers for this class first and then for the ancestors, so code asking for the base window's
// class accepts this window too.
bool CManufactureWnd::IsKindOf(const char* name) const { return IsClass(name) || CBasicGeosphereWnd::IsKindOf(name); }

void CManufactureWnd::AddHandler(const char* control, int code, SenderAction action)
{
    handlers.AddAction(this, action, code, control);
}

// OnNotify runs the first entry that matches both name and code. The entries bound to Ignore do
// nothing but still count as handled, which keeps those selection changes from going on to the
// base window.
void CManufactureWnd::RegisterHandlers()
{
    AddHandler("ListboxFactories", gnSelectionChanged, &CManufactureWnd::OnWorkshopSelected);
    AddHandler("ListboxFactoryPeople", gnSelectionChanged, &CManufactureWnd::OnPersonSelected);
    AddHandler("ListboxAvailablePeople", gnSelectionChanged, &CManufactureWnd::OnPersonSelected);
    AddHandler("ListboxInfo", gnSelectionChanged, &CManufactureWnd::Ignore);
    AddHandler("ListboxRequirements", gnSelectionChanged, &CManufactureWnd::Ignore);
    AddHandler("ListboxManufact", gnSelectionChanged, &CManufactureWnd::OnItemSelected);
    AddHandler("ButtonPlus", gnButtonClicked, &CManufactureWnd::OnPlusOne);
    AddHandler("ButtonMinus", gnButtonClicked, &CManufactureWnd::OnMinusOne);
    AddHandler("ListboxTeamInfo", gnSelectionChanged, &CManufactureWnd::Ignore);
    AddHandler("ListboxTrainings", gnSelectionChanged, &CManufactureWnd::Ignore);
    AddHandler("ListboxPeopleInfo", gnSelectionChanged, &CManufactureWnd::Ignore);
    AddHandler("ButtonDetails", gnButtonClicked, &CManufactureWnd::ShowPersonDetails);
    AddHandler("RadioButtonFirstSort", gnSelectionChanged, &CManufactureWnd::OnSortChanged);
    AddHandler("RadioButtonSecondSort", gnSelectionChanged, &CManufactureWnd::OnSortChanged);
    AddHandler("ListboxItems", gnSelectionChanged, &CManufactureWnd::OnItemSelected);
    AddHandler("ListboxAddons", gnSelectionChanged, &CManufactureWnd::OnItemSelected);
    AddHandler("", gnDropped, &CManufactureWnd::OnDropped);
    // A double click and a right click on an item picture do the same thing: both only note a
    // request, which Update carries out.
    AddHandler("ControlItemPic", gnLeftDouble, &CManufactureWnd::OnAddRequest);
    AddHandler("ControlManufactItemPic", gnLeftDouble, &CManufactureWnd::OnRemoveRequest);
    AddHandler("ControlItemPic", gnRightRelease, &CManufactureWnd::OnAddRequest);
    AddHandler("ControlManufactItemPic", gnRightRelease, &CManufactureWnd::OnRemoveRequest);
    // The second of two quick clicks can arrive as a double click, so that code is bound to the
    // same one-piece step. The right button changes the count by ten.
    AddHandler("ButtonPlus", gnLeftDouble, &CManufactureWnd::OnPlusOne);
    AddHandler("ButtonMinus", gnLeftDouble, &CManufactureWnd::OnMinusOne);
    AddHandler("ButtonPlus", gnRightRelease, &CManufactureWnd::OnPlusTen);
    AddHandler("ButtonMinus", gnRightRelease, &CManufactureWnd::OnMinusTen);
}

void CManufactureWnd::DeleteHandlers()
{
    handlers.Clear();
    CBasicGeosphereWnd::DeleteHandlers();
}

bool CManufactureWnd::OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    // Notifications raised while the window is still being built are refused, since the control
    // pointers may not be bound yet.
    if (!IsInitialised()) return false;
    if (handlers.InvokeFirstMatch(name, code, sender)) return true;
    return CBasicGeosphereWnd::OnNotify(name, code, sender);
}

// Binds the controls by name. The containers manufact and items must be found before the controls
// inside them, because they serve as the parents of the later lookups.
void CManufactureWnd::OnLoad()
{
    listFactories = GetListBox(this, "ListboxFactories");
    listAvailablePeople = GetListBox(this, "ListboxAvailablePeople");
    infoWnd = GetControl(this, "ControlInfoWnd");
    peopleInfo = GetControl(this, "ControlPeopleInfo");
    manufact = GetControl(this, "ControlManufact");
    listManufact = GetListBox(manufact, "ListboxManufact");
    teamName = GetControl(manufact, "LabelManufactTeamName");
    teamPicture = GetControl(manufact, "ControlTeamPicture");
    listTeamInfo = GetListBox(manufact, "ListboxTeamInfo");
    inProgress = GetControl(manufact, "ContainerInProgress");
    items = GetControl(this, "ControlItems");
    radioFirstSort = GetRadioButton(items, "RadioButtonFirstSort");
    radioSecondSort = GetRadioButton(items, "RadioButtonSecondSort");
    labelItems = GetControl(items, "LabelItems");
    labelAddons = GetControl(items, "LabelAddons");
    listItems = GetListBox(items, "ListboxItems");
    listAddons = GetListBox(items, "ListboxAddons");
    for (CGUIListBox* list : {listFactories, listAvailablePeople, listManufact})
        if (list) list->Clear();
    if (infoWnd) infoWnd->Hide();
    if (peopleInfo) peopleInfo->Hide();
    if (listManufact) {
        listManufact->SetAutoScrollOnDrag(true);
        listManufact->SetAutoScrollZone(kManufactureQueueScrollZone);
    }
    // SetChecked can raise the selection change that is bound to OnSortChanged. The flag is up for
    // just these calls, to mark the change as the window's own and not the player's.
    sortUpdateBusy = true;
    for (CGUIRadioButton* radio : {radioFirstSort, radioSecondSort})
        if (radio) radio->SetChecked(0, true);
    sortUpdateBusy = false;
}

void CManufactureWnd::Show()
{
    CBasicGeosphereWnd::Show();
    UpdateSquadsButton(*this);
}

// Passes the window itself as the target, which is how OnDropped recognises a drop on the
// background.
int CManufactureWnd::OnDrop(CGUICmdTarget*)
{
    OnDropped(this);
    return 0;
}

// The base window sees every key first, with or without a key mapping. If at least one shortcut
// row matched, the result is 0 whatever the base answered, even when the command found nothing to
// act on.
int CManufactureWnd::OnKeyDown(int key, int count, int flags)
{
    CKeyMappingTable* keys = GetKeyMapping();
    if (!keys) return CBasicGeosphereWnd::OnKeyDown(key, count, flags);
    const int answer = CBasicGeosphereWnd::OnKeyDown(key, count, flags);
    const int modifiers = GetModifierState();
    static constexpr int kCountSteps[] = {1, -1, 10, -10};
    bool ran = false;
    // The loop does not stop at a match, so a key mapped to several rows runs all of their
    // commands.
    for (const int32_t row : shortcuts) {
        if (!keys->IsActionKey(row, key, modifiers)) continue;
        ran = true;
        // Row 192 gives index 1 and selects the second workshop; row 196 gives index 5, thus
        // kCountSteps[1], and takes one piece off the selected order.
        const int index = row - kShortcutRows[0];
        if (index < 4) {
            // Hidden rows are spares left in the list from an earlier fill and stand for no
            // workshop, so a shortcut must not select them.
            if (listFactories && index < listFactories->GetItemCount() && !listFactories->GetItem(index)->IsHidden())
                listFactories->SelectItem(index, true);
        } else if (CGUIControl* selected = listManufact ? listManufact->GetSelectedItem() : nullptr) {
            ChangeRowCount(selected, kCountSteps[index - 4]);
        }
    }
    return ran ? 0 : answer;
}

// Keeps only the row's value, here an item template index. A second request before the next Update
// replaces the first, and a sender that is not a control is ignored.
void CManufactureWnd::OnAddRequest(CGUICmdTarget* sender)
{
    if (auto* control = dynamic_cast<CGUIControl*>(sender)) pendingAdd = GetListRowValue(*control);
}

// The counterpart for the queue: the value kept is the slot of the order to take away.
void CManufactureWnd::OnRemoveRequest(CGUICmdTarget* sender)
{
    if (auto* control = dynamic_cast<CGUIControl*>(sender)) pendingRemove = GetListRowValue(*control);
}

void CManufactureWnd::ShowPersonDetails(CGUICmdTarget*)
{
    // With nobody selected, preselectedUnitId keeps its value and the people window is opened all
    // the same.
    if (selectedPerson) preselectedUnitId = GetListRowValue(*selectedPerson);
    GoPeople();
}

void CManufactureWnd::Update()
{
    CBasicGeosphereWnd::Update();
    // Read before the requests are cleared below; afterwards both would be -1 and the review at
    // the end would never run.
    const bool ordersEdited = pendingAdd >= 0 || pendingRemove >= 0;
    if (pendingAdd >= 0) {
        const int index = pendingAdd;
        // Cleared before the call, so a request noted while AddOrder runs is kept for the next
        // frame and not wiped.
        pendingAdd = -1;
        AddOrder(index);
    }
    if (pendingRemove >= 0) {
        const int slot = pendingRemove;
        pendingRemove = -1;
        RemoveOrder(slot);
    }
    // Comes after the edits, so the check sees the queue as they left it and also catches orders
    // that production finished since the last frame.
    if (HasStaleQueueRow()) FillWorkshopQueue();
    if (ordersEdited) ReviewProductionAdvice();
}

// The advisor's idle review runs every five seconds; an edit of the queues
// or the crews reviews the comments at once, or the advisor could speak of
// idle workshops in the seconds after the player gave them work.
void CManufactureWnd::ReviewProductionAdvice() { OnAdvisorIdle(0); }

void CManufactureWnd::DismissAdvisor()
{
    CBasicGeosphereWnd::DismissAdvisor();
    if (infoWnd) infoWnd->Hide();
    if (peopleInfo) peopleInfo->Hide();
    // Only a selection in the queue is dropped, since the queue is about to be refilled; a
    // selected catalogue item stays.
    if (selectedItem && OwningList(selectedItem) == listManufact) ShowItemInfo(nullptr);
    if (currentWorkshop && listFactories) listFactories->SelectItem(-1, true);
    // Must be null before FillWorkshops. That method selects the first row without force, and
    // SelectWorkshop returns at once when the row is already the current one, which would leave
    // the queue unfilled.
    currentWorkshop = nullptr;
    FillWorkshopQueue();
    ShowPersonInfo(nullptr);
    FillAvailablePeople();
    FillWorkshops();
    UpdateSortButtons();
    FillCatalogue();
    RefreshAllItemRows();
    // The four comments registered with true are the ones OnAdvisorIdle later switches on and off.
    RegisterAdvisorComment(kNoProdComment, 3, true);
    RegisterAdvisorComment(kSerialComment, 2, false);
    RegisterAdvisorComment(kMaterialComment, 3, true);
    RegisterAdvisorComment(kManufactureParallelComment, 3, true);
    RegisterAdvisorComment(kAmmoComment, 2, false);
    RegisterAdvisorComment(kRobotComment, 3, true);
    RegisterAdvisorComment(kTrainingComment, 2, false);
}

// Gathers flags over all groups and then sets the comments from them. Example: two staffed
// workshops, one with orders and one without, set both staffedBusy and staffedIdle; if anything
// can be made, the parallel comment goes on and the no-production comment off.
void CManufactureWnd::OnAdvisorIdle(int32_t)
{
    const CManufactureManager* manager = GManufactureManager();
    // Without a manager the comments keep the state they had.
    if (!manager) return;
    bool staffedIdle = false, staffedBusy = false, robot = false;
    for (const CManufactureGroup& group : manager->groups) {
        std::vector<int> present;
        group.ListTechnicians(present, false);
        staffedIdle |= !present.empty() && group.queue.empty();
        staffedBusy |= !present.empty() && !group.queue.empty();
        for (const auto& order : group.queue) {
            const SubItemTemplate* item = order ? order->GetItem() : nullptr;
            robot |= item && item->name == "RobotBody";
        }
    }
    std::vector<SManufacturable> list;
    manager->ListManufacturable(list);
    bool materialNeeded = false;
    for (const SManufacturable& entry : list) materialNeeded |= entry.resourcesMissing != 0;
    // staffedBusy is also false when no workshop has technicians present, so this comment covers
    // orders nobody works on as well as empty queues.
    EnableAdvisorComment(kNoProdComment, !staffedBusy && !list.empty(), 0);
    EnableAdvisorComment(kMaterialComment, materialNeeded, 0);
    EnableAdvisorComment(kManufactureParallelComment, staffedIdle && !list.empty(), 0);
    EnableAdvisorComment(kRobotComment, robot, 0);
}

// Shows at most one page per call. The page on orders waits until the list page is processed and
// parallelProduction is set, which FillWorkshopRow does once some queue holds more than one order.
void CManufactureWnd::OnIdleHint(int32_t)
{
    if (!CStratTutorialState::IsTutorialProcessed(kManufactureListHint)) {
        ShowStratTutorial(kManufactureListHint, 1);
        return;
    }
    if (CStratTutorialState::IsTutorialProcessed(kManufactureOrderHint)) return;
    if (parallelProduction) ShowStratTutorial(kManufactureOrderHint, 1);
}
