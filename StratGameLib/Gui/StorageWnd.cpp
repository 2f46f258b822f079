// The storage window's frame: construction, the controls bound after
// loading, the scene panel block, the handler table, the lazy refill of the
// active sheet, the keys, the activation snapshot, the work on closing, the
// advisor comments and the tutorial hints.
#include "StratGameLib/Gui/StorageWnd.h"

#include <cstring>
#include <iterator>
#include <memory>

#include "StratGameLib/Gui/CameraFovOverride.h"
#include "StratGameLib/Gui/GeosphereWnd.h"
#include "StratGameLib/Gui/StorageParts.h"
#include "StratGameLib/Gui/StrategicShow.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratHelpers.h"
#include "StratGameLib/store/ItemComposer.h"
#include "StratGameLib/store/Store.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/StratTutorialState.h"
#include "VyxLib/database/TutorialIds.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/options/KeyMappingTable.h"
#include "VyxLib/scene/SceneObject.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ControlState.h"
#include "VyxLib/windows/ScenePanel.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUICheckBox.h"
#include "jrxkit/gui/controls/GUIEdit.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/controls/GUITabSheet.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

// These three rows must match kShortcutRows in the class: the constructor copies that array into
// shortcuts, OnKeyDown looks up each row in the key mapping, and RunShortcut compares with these
// constants. A row changed in one place only would still be matched to its key but run nothing.
constexpr int32_t kStripRow = 199;
constexpr int32_t kStorageConfirmRow = 200;
constexpr int32_t kWasteRow = 201;

constexpr const char* kScenePanelKeyword = "SCENE_PANEL";
constexpr const char* kComposeCamera = "Game/Configs/Cameras/Equipment/EquipmentUnitCamera.TXT";
// The compose view's field of view in degrees.
constexpr float kComposeFovMin = 30.0f, kComposeFovMax = 60.0f;

// The advisor's comments: the stems of this window with the advisor's suffix.
constexpr const char* kListComment = "BossStorage1List_ST";
constexpr const char* kComposeComment = "BossStorage2Compose_ST";
constexpr const char* kNotUsableComment = "BossStorage3NotUsable_ST";
constexpr const char* kEvidenceComment = "BossStorage4Evidence_ST";
constexpr const char* kDecomposeComment = "BossStorage6Decompose_ST";
constexpr const char* kStorageNewItemsComment = "BossStorage7NewItems_ST";

// Tutorial pages and the GUI milliseconds the later ones wait after the last page.
enum EStorageHint : int { kStorageHint = tiSStorage, kListsHint = tiSWaste, kComposeHint = tiSCompose };
// Both waits are compared with now minus the moment of the last tutorial page, so each page shown
// restarts them.
constexpr int32_t kListsWaitMs = 20000;
constexpr int32_t kComposeWaitMs = 10000;

bool Seen(int hint) { return CStratTutorialState::IsTutorialProcessed(hint); }

// A weapon of the store that takes add-ons and has none fitted.
const CItem* PlainComposable(const Store& store, int index)
{
    // The entry is dereferenced without a test, so index must lie in 0 to Size() - 1, as the loop
    // in AnyComposition ensures. The item itself may be null and is tested below.
    const StoreItem& entry = *store.GetStoreItem(index);
    const CItem* item = store.GetItem(index);
    if (entry.isWaste || !entry.isAvailable || entry.count == 0 || !item || !item->IsWeapon()) return nullptr;
    const SubItemTemplate* itemTemplate = item->GetTemplate();
    if (!itemTemplate || !itemTemplate->weapon || !itemTemplate->weapon->HasAddonSlots()) return nullptr;
    // A weapon that already carries an add-on does not count, even if it has another slot free.
    return item->weapon.HasAddons() ? nullptr : item;
}

// Some weapon of the store and some add-on of the store that fits it.
bool AnyComposition(const Store& store)
{
    for (int i = 0; i < store.Size(); ++i) {
        const CItem* weapon = PlainComposable(store, i);
        // The weapon test sits in the loop condition, so the inner scan runs only for a plain
        // composable weapon. The first fitting pair ends both loops; with no pair, every such
        // weapon is tried against the whole store.
        for (int j = 0; weapon && j < store.Size(); ++j) {
            const StoreItem& entry = *store.GetStoreItem(j);
            const CItem* addon = store.GetItem(j);
            if (!entry.isWaste && entry.count != 0 && addon && addon->IsAddon() &&
                const_cast<CItem*>(weapon)->weapon.CanFitAddon(addon->id))
                return true;
        }
    }
    return false;
}

}  // namespace

// The order matters. Handlers are stored by control name, so they can be registered before any
// control exists. Loading happens in this body and not in the base constructor, because only here
// do virtual calls reach this class's ReadCustomControl. OnLoad comes after loading, since it
// looks up the controls and uses the scenePanel that reading the file may have set.
CStorageWnd::CStorageWnd(const char* fileName, DesktopWnd* desktop) : CBasicGeosphereWnd(desktop)
{
    RegisterHandlers();
    shortcuts.assign(std::begin(kShortcutRows), std::end(kShortcutRows));
    SetDelegateCustomControls(true);
    SetName("StorageWnd");
    LoadFromFile(fileName ? fileName : "");
    PostLoad();
    OnLoad();
    ConnectStateHandler(&PumpMeetingEvents);
}

// Inside the destructor the virtual call resolves to this class's DeleteHandlers, which clears the
// window's own table and then calls the base's.
CStorageWnd::~CStorageWnd() { DeleteHandlers(); }

void CStorageWnd::GetClassName(tvk::CString& name) const { name = kClassName; }

bool CStorageWnd::IsClass(const char* name) const { return name && std::strcmp(name, kClassName) == 0; }

bool CStorageWnd::IsKindOf(const char* name) const { return IsClass(name) || CBasicGeosphereWnd::IsKindOf(name); }

void CStorageWnd::AddHandler(const char* control, int code, SenderAction action)
{
    handlers.AddAction(this, action, code, control);
}

// Entries without effect end the notification here, so that it does not
// reach the owner. "ButtonResearch", "ButtonManufacture" and "ButtonSquads"
// of the storage sheet are the base's navigation entries.
void CStorageWnd::RegisterHandlers()
{
    AddHandler("ListboxSoldiers", gnSelectionChanged, &CStorageWnd::OnSoldierSelected);
    for (const char* list :
         {"ListboxItemInfo", "ListboxItemStatistics", "ListboxStatisticsStatistics", "ListboxStatisticsInfo"})
        AddHandler(list, gnSelectionChanged, &CStorageWnd::Ignore);
    AddHandler("TabSheetWindows", gnSelectionChanged, &CStorageWnd::OnTabChanged);
    AddHandler("ListboxWasteItems", gnSelectionChanged, &CStorageWnd::OnItemSelected);
    // Checking and unchecking are two notification codes, so the box needs two entries to have
    // both reach the one handler.
    AddHandler("Checkbox", gnCheckBoxChecked, &CStorageWnd::OnWasteCheckbox);
    AddHandler("Checkbox", gnCheckBoxUnchecked, &CStorageWnd::OnWasteCheckbox);
    AddHandler("RadioButtonFirstSort", gnSelectionChanged, &CStorageWnd::OnSortChanged);
    AddHandler("RadioButtonSecondSort", gnSelectionChanged, &CStorageWnd::OnSortChanged);
    AddHandler("ListboxItems", gnSelectionChanged, &CStorageWnd::OnStoreItemSelected);
    AddHandler("ListboxAddons", gnSelectionChanged, &CStorageWnd::OnItemSelected);
    AddHandler("ButtonCompose", gnButtonClicked, &CStorageWnd::OnComposeButton);
    for (const char* list :
         {"ListboxStatistics", "ListboxInformation", "ListboxCategories", "ListboxSubCategories", "TabSheetItems"})
        AddHandler(list, gnSelectionChanged, &CStorageWnd::Ignore);
    AddHandler("ListboxComposeItems", gnSelectionChanged, &CStorageWnd::OnItemSelected);
    AddHandler("ListboxCustomItems", gnSelectionChanged, &CStorageWnd::OnItemSelected);
    AddHandler("ListboxComposeAddons", gnSelectionChanged, &CStorageWnd::OnComposeAddonSelected);
    AddHandler("EditboxComposedName", gnEditChanged, &CStorageWnd::OnNameEdited);
    AddHandler("EditboxComposedName", gnEditEscape, &CStorageWnd::Ignore);
    AddHandler("EditboxComposedName", gnEditEnter, &CStorageWnd::Ignore);
    AddHandler("ButtonConfirm", gnButtonClicked, &CStorageWnd::OnConfirm);
    AddHandler("ButtonDecompose", gnButtonClicked, &CStorageWnd::OnDecompose);
    AddHandler("", gnMoveStarted, &CStorageWnd::OnDragStart);
    AddHandler("", gnDropped, &CStorageWnd::HandleDrop);
    for (const char* row : {"ControlItem", "ControlAddon", "ControlWasteItem"})
        AddHandler(row, gnLeftReleaseAlways, &CStorageWnd::OnItemClicked);
    // This control has a second entry further down for the double click; the notification code
    // tells the two apart.
    AddHandler("ControlComposedAddonPic", gnLeftReleaseAlways, &CStorageWnd::OnComposedPicClicked);
    AddHandler("ControlComposedItemPic", gnLeftReleaseAlways, &CStorageWnd::OnComposedPicClicked);
    AddHandler("ControlCategorySubCategory", gnLeftReleaseAlways, &CStorageWnd::OnSubCategoryClicked);
    AddHandler("ControlItemPic", gnLeftDouble, &CStorageWnd::OnItemDoubleClicked);
    AddHandler("ControlAddonPic", gnLeftDouble, &CStorageWnd::OnItemDoubleClicked);
    AddHandler("ControlWasteItemPic", gnLeftDouble, &CStorageWnd::OnWasteItemDoubleClicked);
    AddHandler("ControlComposeAddonPic", gnLeftDouble, &CStorageWnd::OnComposeAddonDoubleClicked);
    AddHandler("ControlComposedAddonPic", gnLeftDouble, &CStorageWnd::OnComposedAddonDoubleClicked);
    AddHandler("ControlComposeItemPic", gnLeftDouble, &CStorageWnd::OnComposeItemDoubleClicked);
}

void CStorageWnd::DeleteHandlers()
{
    handlers.Clear();
    CBasicGeosphereWnd::DeleteHandlers();
}

bool CStorageWnd::OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    if (!IsInitialised()) return false;
    // A match ends the notification even when the action is Ignore. The base sees only what has no
    // entry here, for example a click on "ButtonSquads".
    if (handlers.InvokeFirstMatch(name, code, sender)) return true;
    return CBasicGeosphereWnd::OnNotify(name, code, sender);
}

// A nested block joins the control being read, a top-level one the window.
int CStorageWnd::ReadCustomControl(jrx::CLoadStream& stream)
{
    // The answer is 0 when the block is not a scene panel, -1 when reading the panel failed and 1
    // when it was read and added.
    const char* keyword = stream.ReadString();
    if (!keyword || std::strcmp(keyword, kScenePanelKeyword) != 0) return 0;
    CGUIWnd* parent = GetCustomControlTarget() ? GetCustomControlTarget() : this;
    // The unique_ptr owns the panel until it has been read. If Read fails, the panel is destroyed
    // on return and scenePanel keeps its former value, so it never points to a half-read panel.
    auto panel = std::make_unique<CScenePanel>(parent);
    if (panel->Read(stream) != 0) return -1;
    // scenePanel is a plain pointer that does not own the panel; release() below hands the panel
    // over to the parent. It must therefore not be deleted through this member.
    scenePanel = panel.get();
    parent->AddChild(panel.release(), true);
    return 1;
}

// Containers are bound before the controls looked up inside them: infoPanel, statisticsInfo,
// tabSheet and the three sheets each come ahead of their children. Moving a child's line above its
// container's would search in a pointer that is still null.
void CStorageWnd::OnLoad()
{
    listSoldiers = GetListBox(this, "ListboxSoldiers");
    infoPanel = GetControl(this, "ControlInfo");
    labelItemName = GetControl(infoPanel, "LabelItemName");
    listItemInfo = GetListBox(infoPanel, "ListboxItemInfo");
    listItemStatistics = GetListBox(infoPanel, "ListboxItemStatistics");
    statisticsInfo = GetControl(this, "ContainerStatisticsInfo");
    listStatisticsStatistics = GetListBox(statisticsInfo, "ListboxStatisticsStatistics");
    listStatisticsInfo = GetListBox(statisticsInfo, "ListboxStatisticsInfo");
    tabSheet = GetTabSheet(this, "TabSheetWindows");
    storageSheet = GetControl(tabSheet, "ControlStorage");
    radioFirstSort = GetRadioButton(storageSheet, "RadioButtonFirstSort");
    radioSecondSort = GetRadioButton(storageSheet, "RadioButtonSecondSort");
    labelItems = GetControl(storageSheet, "LabelItems");
    labelAddons = GetControl(storageSheet, "LabelAddons");
    listItems = GetListBox(storageSheet, "ListboxItems");
    listAddons = GetListBox(storageSheet, "ListboxAddons");
    listWaste = GetListBox(storageSheet, "ListboxWasteItems");
    listInformation = GetListBox(storageSheet, "ListboxInformation");
    listStatistics = GetListBox(storageSheet, "ListboxStatistics");
    buttonResearch = GetButton(storageSheet, "ButtonResearch");
    buttonManufacture = GetButton(storageSheet, "ButtonManufacture");
    buttonCompose = GetButton(storageSheet, "ButtonCompose");
    buttonSquads = GetButton(storageSheet, "ButtonSquads");
    checkWaste = GetCheckBox(storageSheet, "Checkbox");
    statisticsSheet = GetControl(tabSheet, "ControlStatistics");
    listCategories = GetListBox(statisticsSheet, "ListboxCategories");
    labelWasteNumbers = GetControl(statisticsSheet, "LabelWasteNumbers");
    labelGrandTotalNumbers = GetControl(statisticsSheet, "LabelGrandTotalNumbers");
    composeSheet = GetControl(tabSheet, "ControlCompose");
    listComposeItems = GetListBox(composeSheet, "ListboxComposeItems");
    listComposeAddons = GetListBox(composeSheet, "ListboxComposeAddons");
    listCustomItems = GetListBox(composeSheet, "ListboxCustomItems");
    labelComposeItemName = GetControl(composeSheet, "LabelComposeItemName");
    containerAddons = GetControl(composeSheet, "ContainerAddons");
    slot4x2 = GetControl(composeSheet, "ControlComposedSlot4x2");
    slot2x2 = GetControl(composeSheet, "ControlComposedSlot2x2");
    labelComposedName = GetControl(composeSheet, "LabelComposedName");
    editComposedName = GetEdit(composeSheet, "EditboxComposedName");
    buttonConfirm = GetButton(composeSheet, "ButtonConfirm");
    buttonDecompose = GetButton(composeSheet, "ButtonDecompose");
    SetUpScenePanel();
    // The flag is up only while the code itself makes the first selections, which tells them apart
    // from a choice by the player. It has to be lowered again before the constructor goes on.
    sortUpdateBusy = true;
    if (tabSheet) tabSheet->SelectTab(esStorage, true);
    if (radioFirstSort) radioFirstSort->SetChecked(0, true);
    if (radioSecondSort) radioSecondSort->SetChecked(0, true);
    sortUpdateBusy = false;
}

void CStorageWnd::SetUpScenePanel()
{
    // The pointer stays null when the window file held no scene panel block; the window then works
    // without the 3D view.
    if (!scenePanel) return;
    scenePanel->Hide();
    scenePanel->GetSceneObject().CreateScene();
    scenePanel->Reset();
    scenePanel->AddCameraFromFile(kComposeCamera);
    scenePanel->SetZoomEnabled(true);
    scenePanel->SetYawEnabled(true);
    scenePanel->SetPitchEnabled(false);
    scenePanel->SetFovRange(kComposeFovMin, kComposeFovMax);
}

void CStorageWnd::Show()
{
    CBasicGeosphereWnd::Show();
    // OnIdleHint reads this count: from the second show on, the page about the lists no longer
    // waits for its time or for the storage sheet.
    ++showCount;
    UpdateSquadsButton(*this);
}

void CStorageWnd::Hide()
{
    CBasicGeosphereWnd::Hide();
    CItemComposer* composer = GItemComposer();
    // Both tests are needed: the composer pointer can be null, and Cancel is called only when a
    // working copy exists.
    if (composer && composer->GetItem()) composer->Cancel();
}

int CStorageWnd::OnDrop(CGUICmdTarget*)
{
    // The window passes itself as the target, which is how HandleDrop recognises a release over
    // the background. The argument is not used.
    HandleDrop(this);
    return 0;
}

void CStorageWnd::OnDragStart(CGUICmdTarget*)
{
    auto* dragged = dynamic_cast<CGUIDrawable*>(GetDraggedControl());
    if (dragged) dragged->CenterOnMouse();
}

// The waste cases first; every case puts the dragged picture back first.
void CStorageWnd::HandleDrop(CGUICmdTarget* target)
{
    auto* dragged = dynamic_cast<CGUIControl*>(GetDraggedControl());
    auto* on = dynamic_cast<CGUIControl*>(target);
    // Without a dragged control nothing is done. The target, in contrast, may become null through
    // the cast and is passed on like that to the waste and compose cases.
    if (!dragged) return;
    // The order decides who gets the drop: a waste case ends it, then a release on the background
    // just drops the dragged control, and only the rest reaches the compose sheet.
    if (HandleWasteDrop(dragged, on)) return;
    if (target == this) {
        SetDraggedControl(nullptr, true);
        return;
    }
    HandleComposeDrop(dragged, on);
}

// Without a tab sheet the storage sheet counts as active, so refills and shortcuts still have a
// defined sheet.
int CStorageWnd::GetActiveSheet() const { return tabSheet ? tabSheet->GetActiveTab() : esStorage; }

// Update calls this every time, so the marks are what keep the lists from being rebuilt
// constantly. A mark on a sheet that is not active simply stays set until that sheet is chosen.
void CStorageWnd::RefreshActiveSheet()
{
    switch (GetActiveSheet()) {
    case esStorage:
        if (storageSheetDirty) {
            // Only this mark is cleared here; the others are left to the functions they trigger. A
            // mark that stayed set would cause a refill at every Update.
            storageSheetDirty = false;
            UpdateSortButtons();
            FillItemLists();
            FillWasteList();
        }
        if (itemListsDirty) FillItemLists();
        if (wasteListDirty) FillWasteList();
        break;
    case esStatistics:
        if (statisticsDirty) FillStatistics();
        break;
    case esCompose:
        // The reset runs first and the three marks are read after it, so whatever it marks is
        // refilled in the same pass.
        if (composeResetPending) ResetCompose();
        if (composeWeaponsDirty) FillComposeWeaponLists();
        if (composeAddonsDirty) FillComposeAddonList();
        if (composedPanelDirty) UpdateComposedPanel();
        break;
    default: break;
    }
}

void CStorageWnd::OnTabChanged(CGUICmdTarget*)
{
    // The null row and the index -1 stand for no choice, so details of the sheet just left do not
    // stay visible. The new sheet is then refilled at once instead of at the next Update.
    ShowCategoryInfo(nullptr);
    ShowItemInfo(-1, nullptr);
    RefreshActiveSheet();
}

void CStorageWnd::OnComposeButton(CGUICmdTarget*)
{
    if (tabSheet) tabSheet->SelectTab(esCompose, true);
}

int CStorageWnd::OnKeyDown(int key, int count, int flags)
{
    // The base handles the key in every case; its answer is replaced by 0 only when a shortcut row
    // matched.
    const int answer = CBasicGeosphereWnd::OnKeyDown(key, count, flags);
    CKeyMappingTable* keys = GetKeyMapping();
    if (!keys) return answer;
    const int modifiers = GetModifierState();
    bool ran = false;
    // The loop does not stop at the first match, so one key may serve several rows. With rows 199
    // and 201 on the same key, it strips add-ons on the compose sheet and toggles the waste on the
    // storage sheet. A matched row counts as run even if RunShortcut finds nothing to do.
    for (const int32_t row : shortcuts) {
        if (!keys->IsActionKey(row, key, modifiers)) continue;
        RunShortcut(row);
        ran = true;
    }
    return ran ? 0 : answer;
}

void CStorageWnd::RunShortcut(int32_t row)
{
    const int sheet = GetActiveSheet();
    // The key works only while the button is shown, but it does less than the button: it calls
    // StripAddons, while a click calls Decompose, which also confirms.
    if (row == kStripRow && sheet == esCompose && IsControlShown(buttonDecompose)) StripAddons();
    if (row == kStorageConfirmRow && sheet == esCompose && IsControlShown(buttonConfirm)) ConfirmCompose();
    if (row == kWasteRow && sheet == esStorage && checkWaste) checkWaste->SetChecked(!checkWaste->IsChecked(), true);
}

void CStorageWnd::Update()
{
    CBasicGeosphereWnd::Update();
    RefreshActiveSheet();
    ApplyFovOverride(cfoCompose, scenePanel);
}

int CStorageWnd::CountListedEntries() const
{
    std::vector<CategoryEntry> entries;
    BuildCategoryEntryList(entries, -1, clNoWaste | clManufacturable, false);
    // This is the number of list entries, not of stored pieces.
    return int(entries.size());
}

void CStorageWnd::DismissAdvisor()
{
    CBasicGeosphereWnd::DismissAdvisor();
    // Only the sheet-wide marks are set. The refill of the storage sheet covers its item and waste
    // lists as well, so their own marks are not needed here.
    storageSheetDirty = statisticsDirty = composeResetPending = true;
    // The snapshot must be rebuilt before RefreshActiveSheet below, or the active sheet would be
    // filled from the lists of the previous activation.
    RebuildCategoryLists();
    FillSoldierList();
    ShowItemInfo(-1, nullptr);
    if (statisticsInfo) statisticsInfo->Hide();
    RefreshActiveSheet();
    const struct {
        const char* comment;
        int32_t priority;
        bool inactive;
    } kComments[] = {
        {kListComment, 2, false},           {kComposeComment, 3, true},         {kNotUsableComment, 3, true},
        {kEvidenceComment, 2, false},       {kWpnManipulationComment, 3, true}, {kDecomposeComment, 3, true},
        {kStorageNewItemsComment, 3, true},
    };
    for (const auto& entry : kComments) RegisterAdvisorComment(entry.comment, entry.priority, entry.inactive);
    const int count = CountListedEntries();
    // Only growth since the last activation counts, and a former count of 0 means there is nothing
    // to compare with. Counts of 0, 12, 15, 15 over successive activations give false, false,
    // true, false.
    newItems = lastEntryCount != 0 && lastEntryCount < count;
    lastEntryCount = count;
}

void CStorageWnd::OnAdvisorIdle(int32_t)
{
    const Store* store = GStore();
    // The result is kept because OnIdleHint uses it too. Without a store it is false.
    composePossible = store && AnyComposition(*store);
    // The flag is passed through, so the comment is also switched off again once no fitting pair
    // is left.
    EnableAdvisorComment(kComposeComment, composePossible, 0);
    const SAdvisorMessage* decompose = FindAdvisorComment(kDecomposeComment);
    // This comment is only ever switched on here, and only when its lastShown moment is not 0.
    if (decompose && decompose->lastShown != 0) EnableAdvisorComment(kDecomposeComment, true, 0);
    EnableAdvisorComment(kStorageNewItemsComment, newItems, 0);
}

// Page 61 stands in for page 60 as well: the storage page is shown with the
// lists it explains.
void CStorageWnd::OnIdleHint(int32_t now)
{
    const CStratTutorialState* state = GetStratTutorialState();
    // Without a tutorial state the last moment counts as 0, so the waits are measured from time
    // zero.
    const int32_t last = state ? state->moments[CStratTutorialState::kLastTutorialMoment] : 0;
    const int sheet = GetActiveSheet();
    if (!Seen(kStorageHint)) {
        ShowStratTutorial(kListsHint, 1);
        return;
    }
    // With the last page at 50000, the storage sheet shows this page from 70000 on. From the
    // second show of the window it comes at once, on any sheet.
    if (!Seen(kListsHint) && ((now - last >= kListsWaitMs && sheet == esStorage) || showCount >= 2)) {
        ShowStratTutorial(kListsHint, 1);
        return;
    }
    // An unseen lists page that is not yet due does not hold this one back. The compose sheet
    // brings it up immediately; the other sheets need a possible composition and 10000
    // milliseconds since the last page.
    if (!Seen(kComposeHint) && (sheet == esCompose || (composePossible && now - last >= kComposeWaitMs)))
        ShowStratTutorial(kComposeHint, 1);
}
