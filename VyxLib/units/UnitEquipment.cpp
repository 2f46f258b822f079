// The unit's equipment and squad membership (declared in VYXUnit.h).
#include "VyxLib/database/SharedData.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/story/EntityManager.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

const SubItemTemplate* ItemTemplate(int index)
{
    const CItemTemplateList* templates = GetItemTemplateList();
    return templates ? templates->GetItem(index) : nullptr;
}

// Null covers both an unknown index and an item that is not armour, so callers use this one test
// for both.
const Armour* ArmourData(int itemTemplateIndex)
{
    const SubItemTemplate* itemTemplate = ItemTemplate(itemTemplateIndex);
    return itemTemplate ? itemTemplate->armour.get() : nullptr;
}

const Weapon* WeaponData(const CItem* item)
{
    return item && item->GetTemplate() ? item->GetTemplate()->weapon.get() : nullptr;
}

// The handling kind of the weapon the hands hold: the double hand's, else the main hand's.
int HeldWeaponClass(const Inventory& inventory)
{
    const Weapon* data = WeaponData(inventory.GetDoubleHandItem());
    if (!data) data = WeaponData(inventory.GetMainHandItem());
    return data ? data->weaponClass : kWeaponClassOther;
}

bool IsAlienBody(int raceKind) { return raceKind == kRaceVorekan || raceKind == kRaceVeskaran; }

// The animation type of a held weapon's handling for the race kind.
int HandlingAnimType(int raceKind, int weaponClass)
{
    // For these bodies the long weapons share one type: a shotgun gives 3 here but 4 for the other
    // races. A result of 0 means the handling has no type of its own, which GetWeaponAnimTypeShoot
    // relies on.
    if (IsAlienBody(raceKind)) {
        switch (weaponClass) {
        case kWeaponClassOther:
        case kWeaponClassPistol:
        case kWeaponClassMelee:
        case kWeaponClassBuzzSaw:
        case kWeaponClassThrowing: return 0;
        default: return 3;
        }
    }
    switch (weaponClass) {
    case kWeaponClassRifle: return 3;
    case kWeaponClassShotgun: return 4;
    case kWeaponClassRocketLauncher: return 5;
    default: return 0;
    }
}

// The hand slots whose first weapon a unit holds, in the order main, off, double, robot hand.
std::array<InventorySlot*, 4> HandSlots(const Inventory& inventory)
{
    return {inventory.GetMainHandSlot(), inventory.GetOffHandSlot(), inventory.GetDoubleHandSlot(),
            inventory.GetRobotHandSlot()};
}

}  // namespace

// The tactical inventory hides the squad's, and that one hides the unit's own. Do not keep the
// result across EquipArmour, which destroys and replaces enemyInventory.
Inventory* CVYXUnit::GetActiveInventory() const
{
    if (tacticalInventory) return tacticalInventory;
    if (squadInventory) return squadInventory;
    return enemyInventory.get();
}

// Works on the unit's own inventory only and refuses while a squad inventory is linked. Each
// successful call builds a new Inventory, even for the same armour, so the contents of the former
// one are not carried over.
bool CVYXUnit::EquipArmour(int itemTemplateIndex)
{
    const SubItemTemplate* itemTemplate = ItemTemplate(itemTemplateIndex);
    if (!itemTemplate || !itemTemplate->armour || squadInventory) return false;
    defaultArmour = itemTemplate;
    if (enemyInventory) {
        // Has to run before the reset: the add-on effects to take away are found through the
        // inventory that is about to be destroyed.
        RemoveInventoryEffects();
        enemyInventory.reset();
    }
    enemyInventory = std::make_unique<Inventory>();
    enemyInventory->SetArmour(itemTemplate);
    ApplyInventoryEffects();
    // The armour's effect changes only with the armour, so equipping the
    // same armour again does not stack it.
    if (itemTemplateIndex != enemyArmourIndex) {
        // enemyArmourIndex remembers whose effect is in force. When it names no armour there is
        // nothing to take away, and only the new effect is added.
        if (const Armour* old = ArmourData(enemyArmourIndex))
            effectMng.RemoveEffectByIndex(old->permanenteffectIndex, -1);
        effectMng.AddEffectByIndex(itemTemplate->armour->permanenteffectIndex, -1);
        enemyArmourIndex = itemTemplateIndex;
    }
    RecomputeDerived();
    return true;
}

// Needs an active inventory beforehand, so a unit that has none gets its first one through
// EquipArmour instead. Without a squad the unit equips itself; in a squad the armour is set on its
// member entry, and the call fails when the barracks, the squad or the member cannot be found.
bool CVYXUnit::SetArmour(int itemTemplateIndex)
{
    if (!ArmourData(itemTemplateIndex) || !GetActiveInventory()) return false;
    if (activeUnitSquadId == -1) {
        EquipArmour(itemTemplateIndex);
    } else {
        CBarracks* barracks = GBarracks();
        CUnitSquad* squad = barracks ? barracks->GetUnitSquad(activeUnitSquadId) : nullptr;
        CUnitSquadUnit* member = squad ? squad->GetSquadUnitByUnitId(id) : nullptr;
        if (!member) return false;
        member->SetArmourId(itemTemplateIndex);
    }
    RecomputeDerived();
    return true;
}

// EquipArmour stores its argument in defaultArmour, so after such a call this puts the same armour
// on again, with a new inventory.
void CVYXUnit::EquipDefaultArmour()
{
    if (subRace && defaultArmour) EquipArmour(defaultArmour->index);
}

// Looks up the sub-race's entry for the armour now worn; the first match counts. Armour the
// sub-race does not list gives null, and GetCorpseTemplate then has no corpse either.
const SubArmour* CVYXUnit::GetArmourVariant() const
{
    const int armour = GetActiveArmourIndex();
    if (!subRace || armour == -1) return nullptr;
    for (const SubArmour& entry : subRace->ListOfArmour)
        if (entry.armourTemplateIndex == armour) return &entry;
    return nullptr;
}

const SubItemTemplate* CVYXUnit::GetCorpseTemplate() const
{
    const SubArmour* variant = GetArmourVariant();
    return variant ? ItemTemplate(variant->corpseTemplateIndex) : nullptr;
}

// Takes the armour as an argument, so it also answers for armour the unit is not wearing. fileName
// is left untouched when the result is false.
bool CVYXUnit::GetArmourModelFileName(int itemTemplateIndex, tvk::CString& fileName) const
{
    if (!subRace || !ItemTemplate(itemTemplateIndex)) return false;
    for (const SubArmour& entry : subRace->ListOfArmour)
        if (entry.armourTemplateIndex == itemTemplateIndex) {
            fileName = entry.g_modelid;
            return true;
        }
    return false;
}

// Moves the unit from one squad's equipment to another's in a fixed order: undo the old effects,
// switch the links, apply the new ones. The undo steps read squadArmourIndex and the active
// inventory, so running them after the switch would miss the old armour and inventory.
void CVYXUnit::SetActiveSquad(int squadId, bool skipEffects, bool removeOldEffects)
{
    if (!skipEffects && squadArmourIndex != -1 && removeOldEffects) {
        RemoveArmourEffect();
        RemoveInventoryEffects();
        ReleaseHeldWeapons();
    }
    activeUnitSquadId = squadId;
    squadInventory = nullptr;
    squadArmourIndex = -1;
    if (squadId == -1) return;
    CBarracks* barracks = GBarracks();
    const CUnitSquad* squad = barracks ? barracks->GetUnitSquad(squadId) : nullptr;
    const CUnitSquadUnit* member = squad ? squad->GetSquadUnitByUnitId(id) : nullptr;
    // activeUnitSquadId keeps the new id even when no member is found, so RelinkActiveSquad can
    // look it up again later.
    if (!member) return;
    squadInventory = member->GetInventory();
    squadArmourIndex = member->GetArmourId();
    // Without armour the inventory is linked but no effects are applied. The test at the top
    // matches this: it undoes nothing while squadArmourIndex is -1.
    if (skipEffects || squadArmourIndex == -1) return;
    ApplyArmourEffect();
    ApplyInventoryEffects();
    AssignHeldWeapons();
}

// Renews the pointers only. The armour and add-on effects are not added a second time; the
// modifiers are then computed again from the effects the unit already has.
void CVYXUnit::RelinkActiveSquad()
{
    SetActiveSquad(activeUnitSquadId, true, false);
    effectMng.RecomputeModifiers();
}

// Covers the squad's armour only, as it reads squadArmourIndex; the effect of the unit's own
// armour is handled inside EquipArmour. RemoveArmourEffect must still see the index used here, or
// it would take away a different effect.
void CVYXUnit::ApplyArmourEffect()
{
    const Armour* data = GetActiveInventory() ? ArmourData(squadArmourIndex) : nullptr;
    if (data) effectMng.AddEffectByIndex(data->permanenteffectIndex, -1);
}

void CVYXUnit::RemoveArmourEffect()
{
    const Armour* data = GetActiveInventory() ? ArmourData(squadArmourIndex) : nullptr;
    if (data) effectMng.RemoveEffectByIndex(data->permanenteffectIndex, -1);
}

void CVYXUnit::ApplyInventoryEffects()
{
    if (const Inventory* inventory = GetActiveInventory()) inventory->ApplyAddonEffects(this);
}

void CVYXUnit::RemoveInventoryEffects()
{
    if (const Inventory* inventory = GetActiveInventory()) inventory->RemoveAddonEffects(this);
}

// Visits only the first item of each hand slot and passes over missing slots, empty ones and items
// that are not weapons. RebuildHeldWeaponModes differs: it goes through every item in the hand
// slots.
template <typename Visit>
void CVYXUnit::ForEachHeldWeapon(Visit visit) const
{
    const Inventory* inventory = GetActiveInventory();
    if (!inventory) return;
    for (InventorySlot* slot : HandSlots(*inventory)) {
        CItem* item = slot ? slot->GetPlacedItem(0) : nullptr;
        if (item && item->IsWeapon()) visit(*item, *slot);
    }
}

void CVYXUnit::AssignHeldWeapons()
{
    ForEachHeldWeapon(
        [this](CItem& item, const InventorySlot& slot) { item.weapon.AttachToUnit(this, true, slot.GetTemplate()); });
}

void CVYXUnit::ReleaseHeldWeapons()
{
    ForEachHeldWeapon([this](CItem& item, const InventorySlot& slot) {
        // A weapon that by now names another unit as its holder is left alone, so releasing does
        // not take it from that unit.
        if (item.weapon.unitHoldingWeaponId == id) item.weapon.DetachFromUnit(true, slot.GetTemplate());
    });
}

// Searches all items of the item manager rather than this unit's slots, so it also finds weapons
// that name the unit as holder but lie outside its hands.
void CVYXUnit::ForgetWeaponsHoldingThis()
{
    const CItemManager* items = GetItemManager();
    for (int i = 0; items && i < items->Size(); ++i) {
        CItem* item = items->GetItem(i);
        if (item && item->weapon.GetHoldingUnit() == this) item->weapon.DetachFromUnit(false, nullptr);
    }
}

void CVYXUnit::RebuildHeldWeaponModes()
{
    const Inventory* inventory = GetActiveInventory();
    if (!inventory) return;
    for (const std::unique_ptr<InventorySlot>& slot : inventory->ListOfInventorySlots) {
        if (!slot || !slot->AreHands()) continue;
        for (int n = 0; n < slot->GetItemCount(); ++n)
            if (CItem* item = slot->GetPlacedItem(n); item && item->IsWeapon()) item->weapon.RebuildModes();
    }
}

// The checks run from general to personal. The story check applies only on request and only to
// units with a character template. Then the item needs a handling group: a common one is open to
// everybody, any other must be allowed by the unit's effects.
bool CVYXUnit::CanUseItem(const SubItemTemplate* itemTemplate, bool checkStoryEntity) const
{
    if (!itemTemplate) return false;
    const CEntityManager* entities = GEntityManager();
    if (checkStoryEntity && characterTemplate && entities && !entities->IsActive(itemTemplate->allowEntityIndex))
        return false;
    const CEquipHandlingGroupList* groups = GetEquipHandlingGroupList();
    const SubEquiphandlinggroup* group = groups ? groups->GetItem(itemTemplate->equiphandlinggroupIndex) : nullptr;
    if (!group) return false;
    if (group->iscommon) return true;
    const std::vector<bool>& allowed = effectMng.GetModifiers().equipHandling;
    const size_t index = static_cast<size_t>(itemTemplate->equiphandlinggroupIndex);
    // The list of allowed groups may be shorter than the group table; a group beyond its end
    // counts as not allowed.
    return index < allowed.size() && allowed[index];
}

bool CVYXUnit::CanUseItem(const CItem* item, bool checkStoryEntity) const
{
    return item && CanUseItem(item->GetTemplate(), checkStoryEntity);
}

// The off hand is compared with the main hand, or with the double hand when the main hand is
// empty. Two weapons that are not interchangeable do not count, even with ambidexterity.
bool CVYXUnit::IsDualWielding() const
{
    const Inventory* inventory = GetActiveInventory();
    if (!effectMng.GetModifiers().ambidexterity || !inventory) return false;
    const CItem* offHand = inventory->GetOffHandItem();
    const CItem* other = inventory->GetMainHandItem();
    if (!other) other = inventory->GetDoubleHandItem();
    return offHand && other && other->IsInterchangeable(offHand);
}

// A rifle in the main hand with the off hand empty gives 3 for a race without an alien body; a
// second item in the off hand brings it back to 0.
int CVYXUnit::GetWeaponAnimTypeCarry(int) const
{
    const Inventory* inventory = GetActiveInventory();
    if (!race || race->raceKind == kRaceFeral || !inventory) return 0;
    const bool mainOnly = inventory->GetMainHandItem() && !inventory->GetOffHandItem();
    const bool doubleOnly = inventory->GetDoubleHandItem() && !inventory->GetMainHandItem();
    if (!mainOnly && !doubleOnly) return 0;
    return HandlingAnimType(race->raceKind, HeldWeaponClass(*inventory));
}

// An item in the off hand decides before the held weapon's handling is looked at. With a race and
// an inventory the result is at least 1: a pistol alone has handling type 0 and falls through to
// the last line.
int CVYXUnit::GetWeaponAnimTypeShoot(int stance) const
{
    const Inventory* inventory = GetActiveInventory();
    if (!race || !inventory) return 0;
    const int raceKind = race->raceKind;
    if (inventory->GetOffHandItem()) {
        if (IsAlienBody(raceKind)) return 1;
        if (raceKind == kRaceFeral) return 2;
        return stance != 2 && IsDualWielding() ? 2 : 1;
    }
    if ((inventory->GetMainHandItem() || inventory->GetDoubleHandItem()) && raceKind != kRaceFeral) {
        const int type = HandlingAnimType(raceKind, HeldWeaponClass(*inventory));
        if (type != 0) return type;
    }
    return 1;
}
