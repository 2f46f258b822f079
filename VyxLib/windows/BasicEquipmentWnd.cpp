// The equipment windows' frame: construction, the handler table, the scene
// panels of the window file with the sub-races' views, the per-frame
// deferred work with its error messages, and the weapon effects that follow
// a weapon into and out of the hands.
#include "VyxLib/windows/BasicEquipmentWnd.h"

#include <cstring>

#include "VyxLib/database/ItemTableRecords.h"
#include "VyxLib/database/Subrace.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/scene/SceneObject.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "VyxLib/windows/ScenePanel.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUITabSheet.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "tvk/vfs/VirtualFileSystem.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"

namespace {

constexpr char kBasicEquipmentWndClassName[] = "CBasicEquipmentWnd";
// Both keywords are compared as whole strings, so the shorter one does not also match the vehicle
// panel's.
constexpr char kUnitPanelKeyword[] = "SCENE_PANEL";
constexpr char kVehiclePanelKeyword[] = "SCENE_PANEL_VYX";

// The field of view of the two scene panels, in degrees.
constexpr float kUnitFovMin = 18.0f, kUnitFovMax = 28.0f;
constexpr float kVehicleFovMin = 30.0f, kVehicleFovMax = 48.0f;

bool IsHandsSlot(const SubNormalslot* slot) { return slot && slot->arehands; }

// The weapon with id `itemId`, or null.
CItem* WeaponItem(int itemId)
{
    // No manager, an unknown id and an item that is no weapon all give null, so callers need a
    // single test.
    CItemManager* items = GetItemManager();
    CItem* item = items ? items->GetItem(itemId) : nullptr;
    return item && item->IsWeapon() ? item : nullptr;
}

// The value the filler kept with the selected row of `list`; -1 without one.
int SelectedValue(CGUICmdTarget* list)
{
    // The kind is checked before the cast because the handlers pass on whatever control sent the
    // notification.
    auto* box = list && list->IsKindOf("CGUIListBox") ? static_cast<CGUIListBox*>(list) : nullptr;
    const CGUIControl* row = box ? box->GetSelectedItem() : nullptr;
    return row ? GetListRowValue(*row) : -1;
}

// A scene panel's scene, reset, with the default lights.
void PrepareScene(CScenePanel& panel)
{
    SceneObject& scene = panel.GetSceneObject();
    scene.CreateScene();
    panel.Reset();
}

}  // namespace

CBasicEquipmentWnd::CBasicEquipmentWnd(DesktopWnd* desktop) : CBasicGeosphereWnd(desktop)
{
    SetDelegateCustomControls(true);
    RegisterHandlers();
}

CBasicEquipmentWnd::~CBasicEquipmentWnd()
{
    // Within a destructor this call binds to this class's DeleteHandlers, which empties the table
    // and then calls the base's; an override in a derived class is not run from here.
    DeleteHandlers();
    subRaceViews.clear();
}

void CBasicEquipmentWnd::GetClassName(tvk::CString& name) const { name = kBasicEquipmentWndClassName; }

bool CBasicEquipmentWnd::IsClass(const char* name) const
{
    return name && std::strcmp(name, kBasicEquipmentWndClassName) == 0;
}

// The engine's own kinds stay: the window reader asks for "CGUIWnd".
bool CBasicEquipmentWnd::IsKindOf(const char* name) const
{
    return IsClass(name) || CBasicGeosphereWnd::IsKindOf(name);
}

void CBasicEquipmentWnd::AddHandler(const char* control, int code, Action action)
{
    handlers.AddAction(this, action, code, control);
}

void CBasicEquipmentWnd::RegisterHandlers()
{
    AddHandler("ListboxTrainings", gnSelectionChanged, &CBasicEquipmentWnd::OnTrainingSelected);
    AddHandler("ListboxSkills", gnSelectionChanged, &CBasicEquipmentWnd::OnSkillSelected);
    AddHandler("ListboxInfo", gnSelectionChanged, &CBasicEquipmentWnd::Ignore);
    AddHandler("ListboxItems", gnSelectionChanged, &CBasicEquipmentWnd::OnItemListSelect);
    AddHandler("ListboxAddons", gnSelectionChanged, &CBasicEquipmentWnd::OnAddonListSelect);
    AddHandler("", gnMoveStarted, &CBasicEquipmentWnd::OnDragBegan);
    AddHandler("", gnDropped, &CBasicEquipmentWnd::OnDropNotified);
    AddHandler("ControlItemPic", gnLeftDouble, &CBasicEquipmentWnd::OnListItemPicked);
    AddHandler("ControlAddonPic", gnLeftDouble, &CBasicEquipmentWnd::OnListItemPicked);
    AddHandler("ControlInventoryItem", gnLeftDoubleAlways, &CBasicEquipmentWnd::OnInventoryItemDoubleClick);
    // Right release is a second way to the double-click actions. Both gestures share their
    // handlers, so a change to OnListItemPicked or OnInventoryItemDoubleClick affects both.
    AddHandler("ControlItemPic", gnRightRelease, &CBasicEquipmentWnd::OnListItemPicked);
    AddHandler("ControlAddonPic", gnRightRelease, &CBasicEquipmentWnd::OnListItemPicked);
    AddHandler("ControlInventoryItem", gnRightRelease, &CBasicEquipmentWnd::OnInventoryItemDoubleClick);
    AddHandler("ControlInventoryItem", gnLeftPress, &CBasicEquipmentWnd::OnInventoryItemPressed);
}

void CBasicEquipmentWnd::DeleteHandlers()
{
    handlers.Clear();
    CBasicGeosphereWnd::DeleteHandlers();
}

bool CBasicEquipmentWnd::OnNotify(const tvk::CString& name, int code, CGUICmdTarget* sender)
{
    // The table is filled in the constructor but consulted only once the window is initialised.
    // Until then, and whenever no entry takes the notification, the base class gets it; one
    // handled here does not reach the base.
    if (IsInitialised() && handlers.InvokeFirstMatch(name, code, sender)) return true;
    return CBasicGeosphereWnd::OnNotify(name, code, sender);
}

void CBasicEquipmentWnd::OnTrainingSelected(CGUICmdTarget* list) { ShowTrainingInfo(SelectedValue(list)); }

void CBasicEquipmentWnd::OnSkillSelected(CGUICmdTarget* list) { ShowSkillInfo(SelectedValue(list)); }

// ShowItemInfo has to accept -1: it arrives here when the list has no selected row, and RefreshAll
// passes it too.
void CBasicEquipmentWnd::OnItemListSelect(CGUICmdTarget* list) { ShowItemInfo(SelectedValue(list), false); }

void CBasicEquipmentWnd::OnAddonListSelect(CGUICmdTarget* list) { ShowItemInfo(SelectedValue(list), false); }

void CBasicEquipmentWnd::OnListItemPicked(CGUICmdTarget* control)
{
    if (CanEquip()) AutoEquip(control, GetUnitInventory(), false);
}

// An item control keeps the id of its item as its row value.
void CBasicEquipmentWnd::OnInventoryItemPressed(CGUICmdTarget* control)
{
    const auto* item = control && control->IsKindOf("CGUIControl") ? static_cast<CGUIControl*>(control) : nullptr;
    if (item) ShowItemInfo(GetListRowValue(*item), true);
}

// A nested block joins the control being read, a top-level one the window.
int CBasicEquipmentWnd::ReadCustomControl(jrx::CLoadStream& stream)
{
    // Answers 0 for a keyword that is not one of the two panels, -1 when a panel fails to read,
    // and 1 when it was read and added.
    const char* keyword = stream.ReadString();
    const bool unitPanel = keyword && std::strcmp(keyword, kUnitPanelKeyword) == 0;
    const bool vehiclePanel = keyword && std::strcmp(keyword, kVehiclePanelKeyword) == 0;
    if (!unitPanel && !vehiclePanel) return 0;
    CGUIWnd* parent = GetCustomControlTarget() ? GetCustomControlTarget() : this;
    auto panel = std::make_unique<CScenePanel>(parent);
    // On failure the unique_ptr deletes the half-read panel, and the panel members keep their old
    // values.
    if (panel->Read(stream) != 0) return -1;
    (unitPanel ? unitScenePanel : vehicleScenePanel) = panel.get();
    // The parent takes over the panel here, and the member set above is only a plain pointer to
    // it. That member is set first because panel.get() would be null after the release.
    parent->AddChild(panel.release(), true);
    return 1;
}

void CBasicEquipmentWnd::Load(const char* fileName)
{
    // The order matters: the scene panels come from reading the file, and SetUpControls finds the
    // controls by name, so it can only run after both other steps.
    LoadFromFile(fileName);
    PostLoad();
    SetUpControls();
}

// After PostLoad: the engine's post-load hook also runs while the window's
// properties are read, before its controls exist.
void CBasicEquipmentWnd::SetUpControls()
{
    unitsContainer = GetControl(this, "ContainerUnits");
    unitInfoContainer = GetControl(this, "ContainerUnitInfo");
    infoControl = GetControl(this, "ControlInfo");
    unitEquipContainer = GetControl(this, "ContainerUnitEquip");
    // The lookups from here on search inside infoControl and unitEquipContainer, so those two have
    // to be found first.
    infoTabSheet = GetTabSheet(infoControl, "TabSheetInformations");
    infoLabel = GetControl(infoControl, "LabelInfo");
    infoList = GetListBox(infoControl, "ListboxInfo");
    statsList = GetListBox(infoControl, "ListboxStats");
    normalSlotsContainer = GetControl(unitEquipContainer, "ContainerNormalSlots");
    upgradeSlot1 = GetControl(unitEquipContainer, "ControlUpgrade1");
    upgradeSlot2 = GetControl(unitEquipContainer, "ControlUpgrade2");
    unitInventoryTemplate = GetControl(this, "ControlUnitInventory");
    robotInventoryTemplate = GetControl(this, "ControlRobotInventory");
    // Must come before BuildSubRaceViews, which adds its cameras to the scene that PrepareScene
    // creates.
    SetUpScenePanels();
    BuildSubRaceViews();
    if (unitEquipContainer) unitEquipContainer->ChangeOverflowCount(true);
    for (CGUIControl* pattern : {unitInventoryTemplate, robotInventoryTemplate})
        if (pattern) pattern->Hide();
}

void CBasicEquipmentWnd::SetUpScenePanels()
{
    if (unitScenePanel) {
        PrepareScene(*unitScenePanel);
        unitScenePanel->SetFovRange(kUnitFovMin, kUnitFovMax);
    }
    if (vehicleScenePanel) {
        PrepareScene(*vehicleScenePanel);
        // The vehicle panel gets one camera of its own, once its scene exists; the unit panel gets
        // its additional cameras per sub-race in BuildSubRaceViews.
        vehicleScenePanel->AddCameraFromFile(kVehicleCameraFile);
        vehicleScenePanel->SetFovRange(kVehicleFovMin, kVehicleFovMax);
    }
}

// Sub-race 0 keeps whatever view the scene has. A camera or light file that
// is missing or does not read leaves the sub-race without that part of its
// view, so its units are shown in the default view.
void CBasicEquipmentWnd::BuildSubRaceViews()
{
    // Emptied before the resize so that a second call starts from default entries; resize alone
    // would keep the camera indices and lights of the call before.
    subRaceViews.clear();
    const CSubRaceList* subRaces = GetSubRaceList();
    // One entry per sub-race, at the same index as in the list, because ApplySubRaceView looks
    // entries up by ownIndex. With 5 sub-races the loop below fills entries 1 to 4, and
    // ApplySubRaceView accepts just those. Without a list the vector is empty and every index is
    // out of range.
    subRaceViews.resize(subRaces ? subRaces->list.size() : 0);
    VyxUScene* scene = unitScenePanel ? unitScenePanel->GetSceneObject().GetScene() : nullptr;
    if (!scene) return;
    tvk::CVirtualFileSystem* files = tvk::GetGlobalFileSystem();
    for (size_t i = 1; i < subRaceViews.size(); ++i) {
        const SubraceCamera& view = subRaces->list[i].camera;
        auto camera = std::make_unique<jrx::SceneCamera>();
        // LoadAnimation answers 0 on success, and only then does the scene receive the camera.
        // Otherwise the unique_ptr deletes it and cameraIndex is left alone; ApplySubRaceView
        // reads -1 as no camera.
        if (view.camerafile.GetLength() > 0 && camera->LoadAnimation(view.camerafile.CStr()) == 0)
            subRaceViews[i].cameraIndex = scene->AddCamera(camera.release(), nullptr);
        // Skips only the lights: a camera loaded above is already stored, so a sub-race can have
        // one without the other.
        if (view.lightfile.GetLength() == 0 || !files || files->FileExists(view.lightfile.CStr()) != 1) continue;
        auto lights = std::make_unique<jrx::SLightData>();
        const std::unique_ptr<jrx::CLoadStream> stream(
            jrx::CLoadStream::CreateLoadStream(nullptr, view.lightfile.CStr()));
        // The lights are stored only after a complete read, so partly filled light data is dropped
        // with the local pointer.
        if (stream && jrx::ReadLightData(*stream, *lights) == 0) subRaceViews[i].lights = std::move(lights);
    }
}

void CBasicEquipmentWnd::ApplySubRaceView(const CVYXUnit& unit)
{
    const SubSubrace* subRace = unit.GetSubRace();
    const int index = subRace ? subRace->ownIndex : -1;
    VyxUScene* scene = unitScenePanel ? unitScenePanel->GetSceneObject().GetScene() : nullptr;
    // Turns away a unit without a sub-race (-1), sub-race 0, and an index beyond the views built
    // at load time. The size is compared as int because index can be negative.
    if (!scene || index <= 0 || index >= int(subRaceViews.size())) return;
    const SSubRaceView& view = subRaceViews[size_t(index)];
    if (view.cameraIndex != -1) scene->SetCurrentCamera(view.cameraIndex);
    // The scene is handed a plain pointer; subRaceViews remains the owner of the lights.
    if (view.lights) scene->SetLightData(view.lights.get());
}

void CBasicEquipmentWnd::RefreshAll()
{
    // Only this flag is cleared. Partial refreshes already requested keep their flags and still
    // run later in the same Update.
    refreshAll = false;
    ShowUnitInfo();
    RefreshUnitInventory();
    RefreshUnitList(true);
    ShowItemInfo(-1, false);
    RefreshItemLists();
    RefreshUnitModel();
    if (infoTabSheet) infoTabSheet->SelectTab(0, true);
}

// Other code raises flags and the work is done here once per frame, so several requests for the
// same refresh cost one. The full refresh goes first, then the partial ones, the held item, the
// model and finally any error message.
void CBasicEquipmentWnd::Update()
{
    CBasicGeosphereWnd::Update();
    if (refreshAll) RefreshAll();
    if (refreshUnitList) {
        // Lowered before the call, as with the flags below, so a request raised during the refresh
        // is kept for the next frame instead of being wiped.
        refreshUnitList = false;
        RefreshUnitList(false);
    }
    if (refreshItemLists) {
        refreshItemLists = false;
        RefreshItemLists();
    }
    if (refreshUnitInventory) {
        refreshUnitInventory = false;
        RefreshUnitInventory();
        // RefreshVehiclePanel1 also lowers refreshVehiclePanel1. With both flags set the panel is
        // therefore refreshed once, load-only, and the check below finds nothing to do.
        if (vehiclePanel1) RefreshVehiclePanel1(true);
    }
    if (refreshVehiclePanel1) RefreshVehiclePanel1(false);
    if (refreshVehiclePanel2) RefreshVehiclePanel2();
    // Id 0 counts as a waiting item; -1 means there is none.
    if (heldItemId >= 0) {
        AttachHeldItem(heldItemId);
        heldItemId = -1;
    }
    RefreshUnitModel();
    ShowWaitingError();
}

void CBasicEquipmentWnd::ShowWaitingError()
{
    const CGUIWndManager* manager = GetManager();
    // While a dialog is up the flags stay set, so the message waits for a later frame and is not
    // lost.
    if (manager && manager->IsDialogRunning()) return;
    // The order of the rows is the order in which waiting errors are shown.
    const struct {
        bool CBasicEquipmentWnd::*flag;
        int flags;
        const char* text;
    } kErrors[] = {
        {&CBasicEquipmentWnd::itemUseError, kBanMessageFlags, "EQP_ITEM_USE_ERROR"},
        {&CBasicEquipmentWnd::ammoNumberError, kAlertMessageFlags, "EQP_AMMO_NMB_ERROR"},
        {&CBasicEquipmentWnd::noItemModesError, kAlertMessageFlags, "EQP_NO_ITEM_MODES"},
    };
    for (const auto& error : kErrors) {
        if (!(this->*error.flag)) continue;
        // Lowered before the box is opened, so an Update that runs while it is up does not find
        // the same error again.
        this->*error.flag = false;
        MessageBox(error.flags, kMessageDialogKind, nullptr, error.text, nullptr, true);
        // One message per call. If itemUseError and noItemModesError are both set, the first is
        // shown now and the second on a later frame with no dialog running.
        return;
    }
}

void CBasicEquipmentWnd::RefreshVehiclePanel1(bool loadOnly)
{
    refreshVehiclePanel1 = false;
    RefreshVehiclePanel(vehiclePanel1, loadOnly);
}

void CBasicEquipmentWnd::RefreshVehiclePanel2()
{
    refreshVehiclePanel2 = false;
    RefreshVehiclePanel(vehiclePanel2, false);
}

void CBasicEquipmentWnd::Hide()
{
    // A drag in progress is ended before the window disappears, so it does not outlive the window
    // it began in.
    EndDrag(false);
    CBasicGeosphereWnd::Hide();
}

int CBasicEquipmentWnd::OnDrop(CGUICmdTarget*)
{
    // The control passed in is ignored: a drop that arrives here is handled with the window itself
    // as the target.
    OnItemDrop(this);
    return 0;
}

void CBasicEquipmentWnd::SetVehiclePanel1Visible(bool visible)
{
    if (!vehiclePanel1) return;
    if (visible)
        vehiclePanel1->Show();
    else
        vehiclePanel1->Hide();
}

bool CBasicEquipmentWnd::IsRobotUnit()
{
    // Without a unit, or with a unit that has no race, the answer is false.
    const CVYXUnit* unit = GetUnit();
    const Race* race = unit ? unit->GetRace() : nullptr;
    return race && race->raceKind == kRaceRobot;
}

void CBasicEquipmentWnd::OnItemLeftUnit(const SubNormalslot* slot, int itemId, bool)
{
    // The slot and unit are tested first, so items are looked up only for a hands slot. Anything
    // but a weapon leaving the hands needs no work here.
    CItem* weapon = IsHandsSlot(slot) && GetUnit() ? WeaponItem(itemId) : nullptr;
    if (weapon) weapon->weapon.DetachFromUnit(true, slot);
}

void CBasicEquipmentWnd::OnItemEnteredUnit(const SubNormalslot* slot, int, int, int itemId, bool)
{
    CVYXUnit* unit = GetUnit();
    CItem* weapon = IsHandsSlot(slot) && unit ? WeaponItem(itemId) : nullptr;
    // Counterpart of the detach in OnItemLeftUnit, under the same conditions. A change to one test
    // belongs in the other too, or weapons would be attached without being detached, or the
    // reverse.
    if (weapon) weapon->weapon.AttachToUnit(unit, true, slot);
}
