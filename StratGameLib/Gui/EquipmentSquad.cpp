// The equipment window's current squad, its member buttons and craft
// button, the squad controls with the activation select box, and the unit
// or craft shown in the 3D view. In mode 0 exactly the current squad's
// equipment is missing from the store counts.
#include <algorithm>

#include "StratGameLib/Gui/EquipmentWnd.h"
#include "StratGameLib/Gui/StrategicShow.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/store/Store.h"
#include "VyxLib/database/CharacterRecords.h"
#include "VyxLib/database/ConstantList.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/ControlCaption.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ControlState.h"
#include "VyxLib/windows/ListFill.h"
#include "VyxLib/windows/ScenePanel.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUISelectBox.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

constexpr const char* kMemberButton = "ControlUnit";

// Gives null for a missing strip, an index outside its children and a child that is no
// CGUIControl, so callers may pass an index unchecked and test just the result.
CGUIControl* StripChild(CGUIControl* strip, int index)
{
    return strip && index >= 0 && index < strip->GetChildCount() ? dynamic_cast<CGUIControl*>(strip->GetChild(index))
                                                                 : nullptr;
}

}  // namespace

// The old squad's equipment goes back to the store before currentSquad changes, because
// GetCurrentSquad looks the squad up through that index. Reversing the steps would return the new
// squad's equipment and leave the old one's reserved. Choosing the same squad again takes back and
// reserves the same equipment. Outside the base the store is not touched.
void CEquipmentWnd::SetCurrentSquad(int index)
{
    Store* store = GStore();
    const bool atBase = GetMode() == emAtBase;
    if (CUnitSquad* old = GetCurrentSquad(); old && atBase && store) store->TakeBackSquad(*old);
    currentSquad = index;
    CUnitSquadMng* squads = GSquads();
    // UpdateUnitStrip reads the squad back from the manager, so the index has to be passed on
    // here; otherwise the next strip refresh would return to the former squad without moving its
    // reservation.
    if (index >= 0 && squads) squads->SetActiveSquadIndex(index, false);
    if (CUnitSquad* squad = GetCurrentSquad(); squad && atBase && store) store->ReserveSquad(*squad);
}

CUnitSquad* CEquipmentWnd::GetCurrentSquad() const
{
    const CUnitSquadMng* squads = GSquads();
    return squads ? squads->GetUnitSquad(currentSquad) : nullptr;
}

// currentMember is an index into the squad, except for the marker kCraftShown, which must be
// filtered out before the lookup. While the craft is shown both this and GetUnit therefore give
// null.
CUnitSquadUnit* CEquipmentWnd::GetCurrentMember() const
{
    const CUnitSquad* squad = GetCurrentSquad();
    return squad && currentMember != kCraftShown ? squad->GetSquadUnit(currentMember) : nullptr;
}

CVYXUnit* CEquipmentWnd::GetUnit()
{
    const CUnitSquadUnit* member = GetCurrentMember();
    const CBarracks* barracks = GBarracks();
    return member && barracks ? barracks->Get(member->GetUnitId()) : nullptr;
}

// With the craft shown this is the cargo, so the item moves run the same way for a member and for
// the craft. UnloadAll compares the result with GetVehicleInventory to learn which of the two it
// emptied.
Inventory* CEquipmentWnd::GetUnitInventory()
{
    if (currentMember == kCraftShown) return GetVehicleInventory();
    const CUnitSquadUnit* member = GetCurrentMember();
    return member ? member->GetInventory() : nullptr;
}

// The pointer leads into the squad's own transport. It belongs to that squad, so fetch it again
// after a squad change instead of keeping it.
Inventory* CEquipmentWnd::GetVehicleInventory()
{
    CUnitSquad* squad = GetCurrentSquad();
    return squad ? &squad->GetTransport().inventory : nullptr;
}

float CEquipmentWnd::GetVehicleLoad()
{
    const CUnitSquad* squad = GetCurrentSquad();
    return squad ? squad->GetLoadRatio() : 0.0f;
}

bool CEquipmentWnd::IsVehicleOverloaded()
{
    const CUnitSquad* squad = GetCurrentSquad();
    return squad && squad->IsOverloaded();
}

void CEquipmentWnd::RefreshUnitList(bool) { UpdateUnitStrip(false); }

// With `readyOnly` just the ready texts are renewed, and slots that have become empty are hidden.
// The full pass also fills the buttons and ends by selecting a member, which refreshes the
// inventory, the model and the item lists.
void CEquipmentWnd::UpdateUnitStrip(bool readyOnly)
{
    refreshUnitList = false;
    const CUnitSquadMng* squads = GSquads();
    currentSquad = squads ? squads->GetActiveSquadIndex() : -1;
    if (!unitsContainer) return;
    ShowControl(unitsContainer, currentSquad >= 0);
    if (currentSquad < 0) return;
    for (int i = 0; i < unitsContainer->GetChildCount(); ++i) {
        const CGUIControl* child = StripChild(unitsContainer, i);
        // A member button's position among the children is its squad slot number, so the order of
        // the strip matters. A child with another name is handled as the craft button.
        if (child && child->GetName() == kMemberButton)
            UpdateMemberButton(i, currentSquad, readyOnly);
        else if (!readyOnly)
            UpdateCraftButton(i);
    }
    if (readyOnly) return;
    // The craft button carries -1, so a shown craft is not kept here.
    CGUIControl* chosen = nullptr;
    // Keeps the member shown before if a visible button still carries its index, else takes the
    // first visible button. With member 2 gone and buttons carrying 0, 1 and 3, the choice falls
    // on 0. Hidden buttons are passed over because they may still carry the index of an earlier
    // occupant.
    for (int i = 0; i < unitsContainer->GetChildCount(); ++i) {
        CGUIControl* child = StripChild(unitsContainer, i);
        if (!child || child->IsHidden()) continue;
        if (!chosen) chosen = child;
        if (currentMember >= 0 && GetListRowValue(*child) == currentMember) {
            chosen = child;
            break;
        }
    }
    if (chosen) SelectMember(chosen);
}

// `slot` is the place in the strip, `index` the place in the squad, and the two can differ. The
// button carries the index, since SelectMember copies it into currentMember, which is looked up as
// a squad index.
void CEquipmentWnd::UpdateMemberButton(int slot, int squadIndex, bool readyOnly)
{
    const CUnitSquadMng* squads = GSquads();
    const CUnitSquad* squad = squads ? squads->GetUnitSquad(squadIndex) : nullptr;
    CGUIControl* button = StripChild(unitsContainer, slot);
    if (!squad || !button) return;
    const int index = squad->GetSquadUnitIndexBySlot(slot);
    if (index == -1) {
        button->Hide();
        return;
    }
    const CUnitSquadUnit* member = squad->GetSquadUnit(index);
    const CVYXUnit* unit = squad->GetUnit(index);
    SetControlTextKey(GetControl(button, "LabelXichtReady"),
                      member->IsReady() ? "ID_XICHT_READY" : "ID_XICHT_NOT_READY");
    if (readyOnly) return;
    button->Show();
    SetListRowValue(*button, index);
    if (!unit) return;
    if (CGUIControl* nick = GetControl(button, "LabelXichtName")) nick->SetCaption(unit->GetNick(), false);
    if (CGUIControl* face = GetControl(button, "ControlXichtPic")) {
        if (const SubCharacter* character = unit->GetCharacterTemplate())
            face->SetModel0(character->g_ifacehead2dbigid.CStr());
        face->SetTypeLabel();
    }
    const CConstantList* constants = GetConstants();
    CGUIControl* colour = GetControl(button, "ControlColor");
    // The colours are shifted by one: slot 0 takes entry 1. With five entries slot 3 takes the
    // last one and slot 4 keeps the colour it has.
    if (colour && constants && slot + 1 < int(constants->colours.size())) {
        const jrx::SVec3& bright = constants->colours[size_t(slot + 1)].bright;
        const float rgb[3] = {bright.x, bright.y, bright.z};
        colour->SetModelColor(rgb, false, false);
    }
}

// A negative `childIndex` stands for the strip's last child, which lets a caller refresh the craft
// without knowing its position.
void CEquipmentWnd::UpdateCraftButton(int childIndex)
{
    craftDirty = false;
    if (!unitsContainer) return;
    CGUIControl* button = StripChild(unitsContainer, childIndex < 0 ? unitsContainer->GetChildCount() - 1 : childIndex);
    if (!button) return;
    if (GetMode() == emAway) {
        button->Hide();
        return;
    }
    button->Show();
    SetListRowValue(*button, -1);
    if (CGUIControl* picture = GetControl(button, "ControlVyxPic")) picture->SetTypeLabel();
    const CGUIControl* capacity = GetControl(button, "ControlVyxCapacity");
    CGUIControl* used = GetControl(button, "ControlCapacityUsed");
    // The load ratio can exceed 1 when the craft is overloaded, so it is capped to keep the bar
    // inside its frame. For a frame 80 high, a ratio of 0.5 gives 40, and 1.3 gives 80.
    if (capacity && used) used->SetComponentSize(int(std::min(GetVehicleLoad(), 1.0f) * float(capacity->GetHeight())));
}

void CEquipmentWnd::SelectMember(CGUICmdTarget* sender)
{
    const auto* button = dynamic_cast<const CGUIControl*>(sender);
    if (!button) return;
    // Has to be read before currentMember changes, as it describes the unit shown until now.
    const bool wasRobot = IsRobotShown();
    currentMember = GetListRowValue(*button);
    ShowControl(buttonGetAll, false);
    ShowControl(buttonUnloadAll, GetMode() == emAtBase);
    ShowUnitInfo();
    RefreshUnitInventory();
    EnableForRobot(unitEquipContainer);
    RefreshUnitModel();
    SetVehiclePanel1Visible(false);
    // Robots have their own category tables, so a change between robot and non-robot chooses the
    // radios again. This must come before RefreshItemLists, which picks its lists by the tables
    // and the checked radios.
    if (wasRobot != IsRobotShown()) UpdateSortRadios();
    RefreshItemLists();
}

void CEquipmentWnd::SelectCraft(CGUICmdTarget*)
{
    const bool wasRobot = IsRobotShown();
    currentMember = kCraftShown;
    ShowControl(buttonGetAll, GetMode() == emAfterBattle);
    ShowControl(buttonUnloadAll, GetMode() == emAtBase);
    ShowUnitInfo();
    RefreshUnitInventory();
    EnableForRobot(unitEquipContainer);
    RefreshUnitModel();
    SetVehiclePanel1Visible(true);
    if (wasRobot) UpdateSortRadios();
    RefreshItemLists();
}

// With `readyOnly` the work ends after the ready text, leaving the name, the resistance and the
// select box as they are.
void CEquipmentWnd::UpdateSquadControls(bool readyOnly)
{
    const CUnitSquad* squad = GetCurrentSquad();
    ShowControl(squadControls, currentSquad >= 0);
    if (!squad || !squadControls) return;
    SetControlTextKey(GetControl(squadControls, "LabelSquadReady"),
                      squad->IsReady() ? "ID_SQUAD_READY" : "ID_SQUAD_NOT_READY");
    if (readyOnly) return;
    if (labelActiveSquadName) labelActiveSquadName->SetCaption(squad->GetName(), false);
    SetControlNumber(labelSquadResistance, squad->GetMaxHostility());
    CStratGame* game = GStratGame();
    const CUnitSquadMng* squads = GSquads();
    if (!game || !squads || !selectActivate || !IsSquadsAvailable(*game)) {
        ShowControl(activatePanel, false);
        return;
    }
    selectActivate->Clear();
    // Each entry carries its squad's index for OnActivateSelected. As the entries are added in
    // squad order, currentSquad also serves as the list position to select below.
    for (int i = 0; i < squads->GetSize(); ++i) {
        CGUIControl* entry = selectActivate->AddItem("ItemSquad", false);
        if (!entry) continue;
        SetListRowValue(*entry, i);
        entry->SetCaption(squads->GetUnitSquad(i)->GetName(), false);
    }
    selectActivate->LayoutList();
    selectActivate->SelectItem(currentSquad);
    ShowControl(activatePanel, true);
}

// Goes through SetCurrentSquad so that the store reservation moves along with the choice; the
// controls follow through refreshAll.
void CEquipmentWnd::OnActivateSelected(CGUICmdTarget*)
{
    const CGUIControl* entry = selectActivate ? selectActivate->GetSelectedItem() : nullptr;
    if (!entry) return;
    SetCurrentSquad(GetListRowValue(*entry));
    refreshAll = true;
}

// The craft has a scene panel of its own, and a squad without members hides the models. A member
// whose unit cannot be found leaves the shown model unchanged.
void CEquipmentWnd::RefreshUnitModel()
{
    CStratGame* game = GStratGame();
    if (!unitScenePanel || !game) return;
    CUnitModelCache& cache = game->GetUnitModelCache();
    if (currentMember == kCraftShown) {
        if (vehicleScenePanel) cache.ShowExtraModel(&vehicleScenePanel->GetSceneObject());
        return;
    }
    const CUnitSquad* squad = GetCurrentSquad();
    if (!squad || squad->GetSize() == 0) {
        cache.HideModels();
        return;
    }
    if (CVYXUnit* unit = GetUnit()) cache.ShowUnit(unit, &unitScenePanel->GetSceneObject());
}
