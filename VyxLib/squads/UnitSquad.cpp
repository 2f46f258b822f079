/*
 * Keeps the player's squads: members that refer to barracks units by id and own the inventory
 * those units wear, squads that hold members, and the manager that holds squads and the active
 * index. Only the active squad's units are linked to their squad, through SetActiveSquad, and a
 * linked unit points at an inventory the member owns. Code that replaces an inventory, or removes
 * a member or a squad, therefore unlinks the unit first and deletes afterwards. ApplyActiveSquad
 * rebuilds the links from scratch by unlinking every unit and then linking the active squad's
 * members.
 */
#include "VyxLib/squads/UnitSquad.h"

#include <algorithm>

#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/RecordText.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/state/SharedRecord.h"
#include "tvk/memory/IndexRange.h"
#include "tvk/report/LogFacility.h"

namespace {

// The barracks unit of `id`, null when there is none.
CVYXUnit* BarracksUnit(int id)
{
    const CBarracks* barracks = GBarracks();
    return barracks ? barracks->Get(id) : nullptr;
}

// For callers that count on the unit being there: a missing one is reported, where BarracksUnit
// quietly gives null. An id of -1 is reported too.
CVYXUnit* NeededUnit(int id)
{
    CVYXUnit* unit = BarracksUnit(id);
    if (!unit) TVK_REPORT("Squad member: no barracks unit %d", id);
    return unit;
}

// Index -1 stands for no squad. The last argument is true here because the equipment's effects are
// still on the unit; ReplaceInventory, which has removed them itself, passes false.
void LeaveSquad(CVYXUnit* unit)
{
    if (unit) unit->SetActiveSquad(-1, false, true);
}

void EveryUnitLeavesItsSquad()
{
    const CBarracks* barracks = GBarracks();
    for (int id = 0; barracks && id < barracks->Size(); ++id) LeaveSquad(barracks->Get(id));
}

}  // namespace

void CUnitSquadUnit::SetUnitId(int id)
{
    // Set before the armour, since SetArmourId ends in ReplaceInventory, which looks the unit up
    // by this id. A unit with default armour thereby gets a fresh inventory in place of the
    // member's old one.
    unitId = id;
    const CVYXUnit* unit = NeededUnit(id);
    if (unit && unit->GetDefaultArmour()) SetArmourId(unit->GetDefaultArmour()->index);
}

CVYXUnit* CUnitSquadUnit::GetUnit() const { return NeededUnit(unitId); }

void CUnitSquadUnit::ReplaceInventory(std::unique_ptr<Inventory> replacement)
{
    CVYXUnit* unit = BarracksUnit(unitId);
    // True only while the unit wears this very inventory; a member of an inactive squad just swaps
    // its own.
    const bool worn = unit && inventory && unit->squadInventory == inventory.get();
    // The effects are taken back while the old inventory still exists, and the unit's pointer is
    // cleared before the assignment below deletes what it points to.
    if (worn) {
        unit->RemoveArmourEffect();
        unit->RemoveInventoryEffects();
        unit->ReleaseHeldWeapons();
        unit->squadInventory = nullptr;
    }
    inventory = std::move(replacement);
    if (unit) unit->modelDirty = true;
    // The old equipment's effects are already gone: removing them again would
    // strip the unit's own inventory, which is active in the meantime.
    if (worn) unit->SetActiveSquad(unit->activeUnitSquadId, false, false);
}

void CUnitSquadUnit::SetArmourId(int itemTemplateIndex)
{
    // The new inventory holds only what SetArmourByIndex puts there; everything the member carried
    // goes with the old one.
    armour = itemTemplateIndex;
    auto replacement = std::make_unique<Inventory>();
    replacement->SetArmourByIndex(itemTemplateIndex);
    ReplaceInventory(std::move(replacement));
}

// Takes ownership, so the inventory must be allocated with new and have no other owner.
void CUnitSquadUnit::SetInventory(Inventory* replacement) { ReplaceInventory(std::unique_ptr<Inventory>(replacement)); }

const SubItemTemplate* CUnitSquadUnit::GetArmourTemplate() const
{
    const CItemTemplateList* templates = GetItemTemplateList();
    return templates ? templates->GetItem(armour) : nullptr;
}

bool CUnitSquadUnit::HasWeapon() const
{
    if (!inventory) return false;
    // Looks through every slot, so a weapon stowed away from the hands counts as well.
    for (const std::unique_ptr<InventorySlot>& slot : inventory->ListOfInventorySlots) {
        if (!slot) continue;
        for (int n = 0; n < slot->GetItemCount(); ++n) {
            const CItem* item = slot->GetPlacedItem(n);
            if (item && item->IsWeapon()) return true;
        }
    }
    return false;
}

bool CUnitSquadUnit::CanUseItem(int itemTemplateIndex) const
{
    const CVYXUnit* unit = BarracksUnit(unitId);
    const CItemTemplateList* templates = GetItemTemplateList();
    return unit && templates && unit->CanUseItem(templates->GetItem(itemTemplateIndex), true);
}

bool CUnitSquadUnit::IsReady() const
{
    // A member whose unit left the barracks after a battle cannot go on a mission.
    CVYXUnit* unit = BarracksUnit(unitId);
    if (!unit) return false;
    if (unit->GetHealth().IsBadlyWounded()) return false;
    // An inventory without slots is ready at once: the weight, the weapon and inBaseOrVYX are not
    // asked for.
    if (inventory && inventory->GetSlotCount() == 0) return true;
    if (inventory) {
        const float capacity = unit->GetCombatValues().GetCarryCapacity();
        // A full load still passes: 50 of 50 gives 1.0, while 51 of 50 gives 1.02 and fails. Zero
        // capacity skips the test and avoids the division.
        if (capacity != 0.0f && inventory->GetTotalWeight() / capacity > 1.0f) return false;
    }
    // A member without an inventory ends here as not ready, since HasWeapon is false for it.
    return HasWeapon() && inBaseOrVYX;
}

// The armour's index is not part of the record; its template name is saved instead, and AfterLoad
// searches the list for it. The index may thus differ between saving and loading.
void CUnitSquadUnit::BeforeSave()
{
    const SubItemTemplate* armourTemplate = GetArmourTemplate();
    armourItemTemplateStringId = armourTemplate ? armourTemplate->name.CStr() : "";
}

// Without this, a record lacking the field would leave the earlier name in place for AfterLoad to
// find.
void CUnitSquadUnit::BeforeLoad() { armourItemTemplateStringId.clear(); }

void CUnitSquadUnit::AfterLoad()
{
    // Sets the index alone. Going through SetArmourId would replace the inventory just read with a
    // new one.
    const CItemTemplateList* templates = GetItemTemplateList();
    armour = templates && !armourItemTemplateStringId.empty() ? templates->FindIndex(armourItemTemplateStringId.c_str())
                                                              : -1;
}

void CUnitSquadUnit::CheckLoadedItems() const
{
    if (inventory) inventory->CheckLoadedItems();
    if (storedInventory) storedInventory->CheckLoadedItems();
}

int CUnitSquadUnit::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    return vyx::SharedRecord(*this, flags, archive, "SSquadUnit", name, groupMask, jrx::MDSField("unitId", unitId),
                             jrx::MDSField("armourItemTemplateStringId", armourItemTemplateStringId),
                             jrx::MDSField("slot", slot), jrx::MDSField("inventory", inventory),
                             jrx::MDSField("storedInventory", storedInventory),
                             jrx::MDSField("inBaseOrVYX", inBaseOrVYX));
}

CUnitSquadUnit* CUnitSquad::GetSquadUnit(int index) const
{
    return IsValidIndex(index) ? squadUnitList[static_cast<size_t>(index)].get() : nullptr;
}

bool CUnitSquad::IsValidIndex(int index) const { return tvk::IndexInRange(index, squadUnitList.size()); }

int CUnitSquad::GetSquadUnitIndexByUnitId(int id) const
{
    for (size_t i = 0; i < squadUnitList.size(); ++i)
        if (squadUnitList[i] && squadUnitList[i]->GetUnitId() == id) return static_cast<int>(i);
    return -1;
}

// The slot is a number of the member's own, apart from its index in the list: removing a member
// shifts later indices but leaves their slots as they are.
int CUnitSquad::GetSquadUnitIndexBySlot(int slot) const
{
    for (size_t i = 0; i < squadUnitList.size(); ++i)
        if (squadUnitList[i] && squadUnitList[i]->GetSlotIndex() == slot) return static_cast<int>(i);
    return -1;
}

CUnitSquadUnit* CUnitSquad::GetSquadUnitByCharacterName(const char* characterName) const
{
    for (const std::unique_ptr<CUnitSquadUnit>& member : squadUnitList) {
        const CVYXUnit* unit = member ? BarracksUnit(member->GetUnitId()) : nullptr;
        const SubCharacter* character = unit ? unit->GetCharacterTemplate() : nullptr;
        if (character && character->name.Equals(characterName)) return member.get();
    }
    return nullptr;
}

// Null, without a report, for a member whose unit is gone; CUnitSquadUnit::GetUnit reports that
// case.
CVYXUnit* CUnitSquad::GetUnit(int index) const
{
    const CUnitSquadUnit* member = GetSquadUnit(index);
    return member ? BarracksUnit(member->GetUnitId()) : nullptr;
}

bool CUnitSquad::IsActive() const
{
    const CBarracks* barracks = GBarracks();
    return barracks && barracks->GetActiveSquad() == this;
}

bool CUnitSquad::AddUnit(int unitId, int slot)
{
    // A unit can be in this squad only once. Whether the slot is free is not checked here; the
    // overload without a slot looks for a free one.
    if (HasUnitWithUnitId(unitId) || GetSize() >= kMaxMembers) return false;
    auto member = std::make_unique<CUnitSquadUnit>();
    member->SetUnitId(unitId);
    member->SetSlotIndex(slot);
    squadUnitList.push_back(std::move(member));
    // Comes after the append, so the squad already holds the member when its unit is linked. In an
    // inactive squad the unit stays unlinked until the squad becomes active.
    if (IsActive())
        if (CVYXUnit* unit = BarracksUnit(unitId))
            unit->SetActiveSquad(GBarracks()->GetActiveSquadIndex(), false, true);
    return true;
}

bool CUnitSquad::AddUnit(int unitId)
{
    // Takes the lowest free slot: with 0, 1 and 3 taken the new member gets 2. False when all are
    // taken.
    for (int slot = 0; slot < kMaxMembers; ++slot)
        if (!HasUnitWithSlot(slot)) return AddUnit(unitId, slot);
    return false;
}

void CUnitSquad::RemoveUnit(int index)
{
    if (!IsValidIndex(index)) return;
    // Before the erase, which deletes the member and with it the inventory the unit wears.
    if (IsActive()) LeaveSquad(GetUnit(index));
    squadUnitList.erase(squadUnitList.begin() + index);
}

bool CUnitSquad::IsReady() const
{
    // An empty squad is not ready, one unready member holds back the whole squad, and so does a
    // squad of robots alone. A unit without a race does not count as a non-robot.
    if (squadUnitList.empty()) return false;
    bool hasNonRobot = false;
    for (size_t i = 0; i < squadUnitList.size(); ++i) {
        if (!squadUnitList[i] || !squadUnitList[i]->IsReady()) return false;
        const CVYXUnit* unit = GetUnit(static_cast<int>(i));
        if (unit && unit->GetRace() && unit->GetRace()->raceKind != kRaceRobot) hasNonRobot = true;
    }
    return hasNonRobot;
}

bool CUnitSquad::AllMembersArmed() const
{
    // all_of is true for an empty list, so emptiness is tested on its own.
    return !squadUnitList.empty() &&
           std::all_of(squadUnitList.begin(), squadUnitList.end(),
                       [](const std::unique_ptr<CUnitSquadUnit>& member) { return member && member->HasWeapon(); });
}

int CUnitSquad::CountArmour(int itemTemplateIndex) const
{
    return static_cast<int>(std::count_if(squadUnitList.begin(), squadUnitList.end(),
                                          [itemTemplateIndex](const std::unique_ptr<CUnitSquadUnit>& member) {
                                              return member && member->GetArmourId() == itemTemplateIndex;
                                          }));
}

int CUnitSquad::GetMaxHostility() const
{
    if (squadUnitList.empty()) return 0;
    // The squad is held to its most restrictive armour: limits of 40, 25 and 60 give 25. The start
    // value is the largest unsigned number, so the first armour found replaces it; if no member
    // has armour data, it is cast back and the result is -1, unlike the 0 of an empty squad.
    unsigned smallest = static_cast<unsigned>(-1);
    for (const std::unique_ptr<CUnitSquadUnit>& member : squadUnitList) {
        const SubItemTemplate* armour = member ? member->GetArmourTemplate() : nullptr;
        if (armour && armour->armour)
            smallest = std::min(smallest, static_cast<unsigned>(armour->armour->maxhostility));
    }
    return static_cast<int>(smallest);
}

int CUnitSquad::GetMaxSoldierLevel() const
{
    // Also the result when no member has soldier experience.
    int highest = 0;
    for (int i = 0; i < GetSize(); ++i) {
        const CVYXUnit* unit = GetUnit(i);
        const CUnitExperience* soldier =
            unit ? unit->GetExperienceMng().GetExperience(CUnitExperience::kSoldier) : nullptr;
        if (soldier) highest = std::max(highest, soldier->GetCurrentLevel());
    }
    return highest;
}

float CUnitSquad::GetLoadRatio() const
{
    // Zero capacity gives a ratio of 0 instead of a division by zero.
    if (VYXcapacity == 0.0f) return 0.0f;
    float weight = 0.0f;
    for (const std::unique_ptr<CUnitSquadUnit>& member : squadUnitList) {
        if (!member) continue;
        // Counted per member, even one whose unit is gone; only null entries are left out. Above 1
        // the result means more weight than the capacity.
        weight += CreatureWeight;
        if (const Inventory* inventory = member->GetInventory()) weight += inventory->GetTotalWeight();
    }
    weight += transport.inventory.GetTotalWeight();
    return weight / VYXcapacity;
}

void CUnitSquad::RemoveDeadMembers()
{
    // Runs backwards because RemoveUnit shifts the later members down: going forwards with 1 and 2
    // dead, removing 1 would move 2 into its place and skip it. Members whose unit is gone stay.
    for (int i = GetSize() - 1; i >= 0; --i) {
        const CVYXUnit* unit = GetUnit(i);
        if (unit && unit->GetHealth().IsDead()) RemoveUnit(i);
    }
}

void CUnitSquad::ForgetModels() const
{
    for (const std::unique_ptr<CUnitSquadUnit>& member : squadUnitList)
        if (member && member->GetInventory()) member->GetInventory()->ForgetModels();
}

void CUnitSquad::AfterBattleInventory() const
{
    // The lent inventory belongs to the battle's unit, which is gone now.
    const CBarracks* barracks = GBarracks();
    for (const std::unique_ptr<CUnitSquadUnit>& member : squadUnitList) {
        CVYXUnit* unit = member && barracks ? barracks->Get(member->GetUnitId()) : nullptr;
        if (unit) unit->tacticalInventory = nullptr;
    }
}

// Works on the barracks passed in rather than on GBarracks, so barracks that are not the current
// ones check against their own units. A member already at -1 is passed over without a log line.
void CUnitSquad::CheckLoadedMembers(const CBarracks& barracks) const
{
    for (const std::unique_ptr<CUnitSquadUnit>& member : squadUnitList) {
        if (!member || member->GetUnitId() == -1 || barracks.Get(member->GetUnitId())) continue;
        tvk::LogPrintf("Squad \"%s\": member unit %d names no barracks unit; -1\n", name.CStr(), member->GetUnitId());
        member->ForgetUnit();
    }
}

void CUnitSquad::CheckLoadedItems()
{
    for (const std::unique_ptr<CUnitSquadUnit>& member : squadUnitList)
        if (member) member->CheckLoadedItems();
    transport.inventory.CheckLoadedItems();
    if (storedVyxInventory) storedVyxInventory->CheckLoadedItems();
}

int CUnitSquad::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask)
{
    return jrx::MDSRecord(flags, archive, "CUnitSquad", fieldName, groupMask, jrx::MDSField("name", name),
                          jrx::MDSField("squadUnitList", squadUnitList, true), jrx::MDSField("vyx", transport),
                          jrx::MDSField("storedVyxInventory", storedVyxInventory));
}

CUnitSquad* CUnitSquadMng::GetUnitSquad(int index) const
{
    return IsValidIndex(index) ? unitSquadList[static_cast<size_t>(index)].get() : nullptr;
}

bool CUnitSquadMng::IsValidIndex(int index) const { return tvk::IndexInRange(index, unitSquadList.size()); }

int CUnitSquadMng::IndexOf(const CUnitSquad* squad) const
{
    for (size_t i = 0; i < unitSquadList.size(); ++i)
        if (unitSquadList[i].get() == squad) return static_cast<int>(i);
    return -1;
}

void CUnitSquadMng::SetActiveSquadIndex(int index, bool force)
{
    const int old = activeSquadIndex;
    activeSquadIndex = index;
    // With force the units are linked anew even though the index stays the same.
    if (index != old || force) ApplyActiveSquad();
}

void CUnitSquadMng::ApplyActiveSquad()
{
    // Covers the whole barracks, not just the previous squad, so no link survives whichever squad
    // was active. With no active squad, every unit is left without one.
    EveryUnitLeavesItsSquad();
    const CUnitSquad* squad = GetActiveSquad();
    if (!squad) return;
    // Members whose unit is gone (deleted after a battle) are skipped.
    for (int i = 0; i < squad->GetSize(); ++i)
        if (CVYXUnit* unit = squad->GetUnit(i)) unit->SetActiveSquad(activeSquadIndex, false, true);
}

CUnitSquad* CUnitSquadMng::CreateNewSquad(const tvk::CMLString& squadName)
{
    auto squad = std::make_unique<CUnitSquad>();
    squad->SetName(squadName);
    // Appended at the end, so existing indices and the active squad stay as they are. The returned
    // pointer is to a squad the list owns and holds until the squad is removed; growth of the list
    // does not move it.
    unitSquadList.push_back(std::move(squad));
    return unitSquadList.back().get();
}

CUnitSquad* CUnitSquadMng::CreateNewSquad(const char* key, const char* package)
{
    tvk::CMLString squadName;
    db::FillKeyText(squadName, key, package);
    return CreateNewSquad(squadName);
}

void CUnitSquadMng::RemoveSquad(int index)
{
    CUnitSquad* squad = GetUnitSquad(index);
    if (!squad) return;
    // Must run before the erase, which deletes the inventories these units wear. Units linked to
    // another squad are left alone here.
    for (int i = 0; i < squad->GetSize(); ++i) {
        CVYXUnit* unit = squad->GetUnit(i);
        if (unit && unit->activeUnitSquadId == index) LeaveSquad(unit);
    }
    unitSquadList.erase(unitSquadList.begin() + index);
    // Keeps the index on the same squad when an earlier one goes: active 2, removing 1, gives 1.
    // Removing the active squad activates the one before it, or the new first one if it was squad
    // 0. With squads left but none active, the first becomes active; with none left the index ends
    // at -1.
    if (activeSquadIndex >= index) --activeSquadIndex;
    if (activeSquadIndex < 0 && !unitSquadList.empty()) activeSquadIndex = 0;
    // Links the units again, since the index stored in them may have shifted.
    ApplyActiveSquad();
}

// A squad that is not in the list gives index -1, for which nothing happens.
void CUnitSquadMng::RemoveSquad(const CUnitSquad* squad) { RemoveSquad(IndexOf(squad)); }

void CUnitSquadMng::Clear()
{
    // The members' inventories go with the squads: no unit may keep wearing one.
    EveryUnitLeavesItsSquad();
    unitSquadList.clear();
}

void CUnitSquadMng::RemoveDeadUnits()
{
    // A squad that loses all its members stays in the list, so squad indices do not change.
    for (const std::unique_ptr<CUnitSquad>& squad : unitSquadList)
        if (squad) squad->RemoveDeadMembers();
}

void CUnitSquadMng::ClearModelAttachments() const
{
    for (const std::unique_ptr<CUnitSquad>& squad : unitSquadList)
        if (squad) squad->ForgetModels();
}

void CUnitSquadMng::AfterBattleInventory() const
{
    for (const std::unique_ptr<CUnitSquad>& squad : unitSquadList)
        if (squad) squad->AfterBattleInventory();
}

void CUnitSquadMng::AfterLoad()
{
    // -1 is the regular value for no active squad and needs no message. Only the index is
    // corrected here; linking units is left to RelinkUnits or ApplyActiveSquad.
    if (activeSquadIndex == -1 || IsValidIndex(activeSquadIndex)) return;
    tvk::LogPrintf("Squads: active squad %d names no squad; -1\n", activeSquadIndex);
    activeSquadIndex = -1;
}

int CUnitSquadMng::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask)
{
    return vyx::SharedRecord(*this, flags, archive, "CUnitSquadMng", fieldName, groupMask,
                             jrx::MDSField("activeSquadIndex", activeSquadIndex),
                             jrx::MDSField("unitSquadList", unitSquadList, true));
}
