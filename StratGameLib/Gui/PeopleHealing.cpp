// The people window's healing and repair sheets: a wounded person is moved
// into or out of the ward and sees the estimated heal time; a damaged robot
// is repaired at once with a spare part of its sub-race from the store.
#include <vector>

#include "StratGameLib/Gui/PeopleWnd.h"
#include "StratGameLib/base/Base.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratHelpers.h"
#include "StratGameLib/people/PersonHome.h"
#include "StratGameLib/people/StratUnit.h"
#include "StratGameLib/store/Store.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/Subrace.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/units/UnitHealth.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ControlState.h"
#include "jrxkit/core/strings/StringUtils.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIStackedBar.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

// Shows the selected person's health on the heal and repair sheets and carries out their buttons.
// Healing works through building slots: OnHeal puts the person into a ward with a free place, and
// OnStopHeal takes them out again. Repair takes one spare part from the store and raises the
// health directly. The handlers check their main conditions again instead of relying on the button
// state, and they refill their sheet afterwards so that the buttons and numbers match the new
// state.
constexpr int kWalkingRobot = 7;
constexpr int kLevitatingRobot = 8;
constexpr int kWheeledRobot = 9;

// What both sheets show of a person.
struct SHealthState {
    // The flags are worked out once, at construction, and do not follow later changes to the
    // health. After a change the sheet has to be filled again with a new state.
    explicit SHealthState(const CStratUnit& person, const CUnitHealth& health)
        : undamaged(health.GetCurrent() == health.GetMaximum()),
          dead(health.IsDead()),
          badlyWounded(health.IsBadlyWounded()),
          away(!person.IsAtBase())
    {
    }
    bool undamaged;
    bool dead;
    bool badlyWounded;
    bool away;
};

void SetColour(CGUIWnd* bar, const char* part, const jrx::SVec3& colour)
{
    // A bar without the named part is accepted and keeps its colours.
    CGUIWnd* child = FindControl(bar, part);
    const float rgb[3] = {colour.x, colour.y, colour.z};
    if (child) child->SetModelColor(rgb, false, false);
}

// The health as four segments; the repair sheet gives the colours in the
// reverse order.
void FillHealthBar(CGUIControl* sheet, const CUnitHealth& health, bool repairColours)
{
    CGUIStackedBar* bar = GetStackedBar(sheet, "ControlHealth");
    if (!bar) return;
    // Current and maximum health are shown as plain numbers, such as "60 / 100".
    const std::string tooltip = std::to_string(health.GetCurrent()) + " / " + std::to_string(health.GetMaximum());
    bar->SetTooltipText(tooltip.c_str());
    SetColour(bar, "BarGreen", repairColours ? BarBlack : BarGreen);
    SetColour(bar, "BarBlue", repairColours ? BarRed : BarBlue);
    SetColour(bar, "BarRed", repairColours ? BarBlue : BarRed);
    SetColour(bar, "BarBlack", repairColours ? BarGreen : BarBlack);
    // The order is fixed: current health, then stun, temporary and permanent damage. The colours
    // above are set by part name and swap for repair, but these values do not.
    const float values[4] = {float(health.GetCurrent()), float(health.GetEffectiveDamage(CUnitHealth::kStun)),
                             float(health.GetEffectiveDamage(CUnitHealth::kTemporary)),
                             float(health.GetEffectiveDamage(CUnitHealth::kPermanent))};
    bar->SetValues(float(health.GetMaximum()), values, 4);
}

void SetKeyText(CGUIControl* label, const char* key)
{
    if (label) label->SetCaption(jrx::LocalizeString(key, "People"), false);
}

// Null is allowed, so the result of HomeOf can be passed straight in.
bool IsWard(const CBasePlatBuilding* building) { return building && building->IsOf("Ward"); }

// The first working ward with a free place, or null.
CBasePlatBuilding* FindFreeWard()
{
    CBase* base = GBase();
    if (!base) return nullptr;
    std::vector<CBasePlatBuilding*> working;
    // Only built buildings are collected, and their order in this vector decides which ward is
    // taken when several have room.
    base->GetBuiltBuildings(working);
    for (CBasePlatBuilding* building : working)
        if (IsWard(building) && building->GetFreeSlotCount() > 0) return building;
    return nullptr;
}

}  // namespace

void CPeopleWnd::FillHealSheet()
{
    const CStratUnit* person = GetSelectedStratUnit();
    const CUnitHealth* health = person ? person->GetHealth() : nullptr;
    if (!health || !heal) return;
    // The state is taken once so that texts, warnings and buttons all agree on the same health.
    const SHealthState state(*person, *health);
    const bool inWard = IsWard(HomeOf(*person));
    FillHealthBar(heal, *health, false);
    // The first match wins: being in a ward outranks being badly wounded, which outranks being
    // undamaged. A badly wounded person in a ward therefore gets "ID_DAMAGE5", not "ID_DAMAGE6".
    SetKeyText(GetControl(heal, "LabelDamageText"), inWard               ? "ID_DAMAGE5"
                                                    : state.badlyWounded ? "ID_DAMAGE6"
                                                    : state.undamaged    ? "ID_DAMAGE3"
                                                                         : "ID_DAMAGE4");
    SetKeyText(GetControl(heal, "LabelAvailabilityText"), state.badlyWounded ? "ID_AVAILABILITY1" : "ID_AVAILABILITY2");
    // The search is for a free place anywhere in the base, whether or not this person already lies
    // in a ward.
    const bool wardFree = FindFreeWard() != nullptr;
    ShowControl(GetControl(heal, "ControlWarning"), !wardFree);
    ShowControl(GetControl(heal, "ControlRedOver"), !wardFree);
    // Both full health and death switch this off, and with it the time labels and both buttons.
    const bool healing = !state.undamaged && !state.dead;
    CGUIControl* time = GetControl(heal, "LabelHealTimeNumber");
    if (healing && time) {
        tvk::CMLString text;
        FormatTimeSpan(person->GetHealingTime(), text);
        time->SetCaption(text, false);
    }
    ShowControl(GetControl(heal, "LabelEstimatedHealTime"), healing);
    ShowControl(time, healing);
    CGUIButton* buttonHeal = GetButton(heal, "ButtonHeal");
    CGUIButton* buttonStop = GetButton(heal, "ButtonStopHeal");
    // Enabling and showing are separate. A damaged person outside the ward sees the heal button
    // even when no ward has room, but cannot press it. Being in the ward decides which of the two
    // buttons appears, so they are never shown together.
    EnableControl(buttonHeal, wardFree && !state.away);
    EnableControl(buttonStop, !state.away);
    ShowControl(buttonHeal, healing && !inWard);
    ShowControl(buttonStop, healing && inWard);
}

void CPeopleWnd::OnHeal(CGUICmdTarget*)
{
    const CStratUnit* person = GetSelectedStratUnit();
    const CUnitHealth* health = person ? person->GetHealth() : nullptr;
    // A person at full health or already in a ward is left alone, so a repeated call does not take
    // up a second place.
    if (!health || health->GetCurrent() >= health->GetMaximum() || IsWard(HomeOf(*person))) return;
    // The ward is looked up anew rather than kept from the last fill, as its free places may have
    // gone since.
    CBasePlatBuilding* ward = FindFreeWard();
    if (!ward) return;
    ward->AddStratUnitToEmptySlot(unsigned(person->id));
    FillHealSheet();
}

void CPeopleWnd::OnStopHeal(CGUICmdTarget*)
{
    const CStratUnit* person = GetSelectedStratUnit();
    CBase* base = GBase();
    // The ward test matters because the removal below is given only the person's id; without it, a
    // person working in another building would lose that place.
    if (!person || !base || !IsWard(HomeOf(*person))) return;
    base->RemoveUnitFromBuildings(unsigned(person->id));
    FillHealSheet();
}

// Returns the store entry that matches the robot's sub-race, or -1 if the person is no robot, has
// no sub-race, is of another kind or there is no store. The sheet's count and OnRepair both go
// through here, so the number shown and the part used come from the same entry.
int CPeopleWnd::FindSparePartsEntry() const
{
    const CStratUnit* person = GetSelectedStratUnit();
    const CVYXUnit* unit = person ? person->GetUnit() : nullptr;
    const Store* store = GStore();
    if (!unit || !unit->IsRobot() || !unit->GetSubRace() || !store) return -1;
    const int kind = unit->GetSubRace()->kind;
    // Kinds 7 and 8 share one sort of part and kind 9 uses the other. OnRepair splits its repair
    // rates along the same line, so a new kind has to be added in both places.
    if (kind == kWalkingRobot || kind == kLevitatingRobot) return store->FindByTemplateName("VeskaranSpareParts");
    if (kind == kWheeledRobot) return store->FindByTemplateName("SpareParts");
    return -1;
}

void CPeopleWnd::FillRepairSheet()
{
    const CStratUnit* person = GetSelectedStratUnit();
    const CUnitHealth* health = person ? person->GetHealth() : nullptr;
    if (!health || !repair) return;
    const SHealthState state(*person, *health);
    FillHealthBar(repair, *health, true);
    SetKeyText(GetControl(repair, "LabelDamageText"), state.undamaged ? "ID_DRONE_DAMAGE2" : "ID_DRONE_DAMAGE1");
    SetKeyText(GetControl(repair, "LabelAvailabilityText"),
               state.badlyWounded ? "ID_DRONE_AVAILABILITY1" : "ID_DRONE_AVAILABILITY2");
    // Repair takes effect at once and needs no ward, so the warning and the time labels are
    // hidden.
    for (const char* name : {"ControlWarning", "LabelEstimatedHealTime", "LabelHealTimeNumber"})
        ShowControl(GetControl(repair, name), false);
    CGUIControl* pieces = GetControl(repair, "LabelAvailablePiecesNumber");
    CGUIButton* buttonRepair = GetButton(repair, "ButtonRepair");
    if (state.dead) {
        ShowControl(pieces, false);
        EnableControl(buttonRepair, false);
    } else {
        const Store* store = GStore();
        const StoreItem* entry = store ? store->GetStoreItem(FindSparePartsEntry()) : nullptr;
        // A missing store or entry counts as zero parts, which disables the button.
        const int count = entry ? entry->count : 0;
        SetControlNumber(pieces, count);
        EnableControl(buttonRepair, count > 0 && !state.away);
    }
    // A damaged robot without parts in store still shows the button, but disabled; a dead or
    // undamaged one does not show it.
    ShowControl(buttonRepair, !state.undamaged && !state.dead);
    ShowControl(GetButton(repair, "ButtonStopRepair"), false);
    ShowControl(GetControl(repair, "LabelHealName"), false);
}

void CPeopleWnd::OnRepair(CGUICmdTarget*)
{
    const CStratUnit* person = GetSelectedStratUnit();
    const CVYXUnit* unit = person ? person->GetUnit() : nullptr;
    Store* store = GStore();
    if (!unit || !unit->IsRobot() || !store) return;
    const int entry = FindSparePartsEntry();
    const StoreItem* parts = store->GetStoreItem(entry);
    // The stock is checked before anything is taken, so a repair without parts changes neither the
    // store nor the robot.
    if (!parts || parts->count <= 0) return;
    // One part is taken out of its entry and its reference released, as the repair uses it up.
    CItem* used = store->TakeFromEntry(entry, 1);
    if (used) GetItemManager()->ReleaseItemRef(used);
    const float rate = unit->GetSubRace()->kind == kWheeledRobot ? RobotRepair : VeskaranRobotRepair;
    // The amount is a share of the maximum health, not of the damage. Adding 0.5 before the cut to
    // int rounds to the nearest whole number: an example rate of 0.25 with a maximum of 50 gives
    // 12.5, then 13.
    CUnitHealth* health = person->GetHealth();
    // Damage never falls below 0.
    health->Heal(int(rate * float(health->GetMaximum()) + 0.5f), 0, 0);
    FillRepairSheet();
}
