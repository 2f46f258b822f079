// Whether the unit can use a weapon's fire mode, for attacks or as support.
#include "TactGameLib/units/TactUnit.h"

#include "TactGameLib/units/ShotKinds.h"
#include "VyxLib/database/ItemSubRecords.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

// CItem::CheckFire: no ammunition, too few rounds.
constexpr int kFireNoAmmo = 1, kFireFewRounds = 2;

// The fire mode the unit would use, reloaded in thought from the
// inventory when the weapon lacks ammunition; null without either.
const SubWAM* UsableMode(const TactUnit& unit, const CItem* item, int32_t weaponMode, int32_t mode)
{
    if (!item || !item->IsWeapon()) return nullptr;
    const CVYXUnit* record = unit.GetVYXUnit();
    const SubWAM* fireMode = item->weapon.GetModeForUnit(record, weaponMode);
    const int fire = CItem::CheckFire(item, -1, weaponMode, record);
    if (fire != kFireNoAmmo && fire != kFireFewRounds) return fireMode;
    const Inventory* inventory = unit.GetInventory(mode);
    CItem* ammo = nullptr;
    const SubNormalslot* slot = nullptr;
    int column = 0, row = 0;
    if (!inventory || !inventory->FindBestAmmo(item, ammo, slot, column, row) || !ammo) return nullptr;
    return item->weapon.GetModeForUnitWithAmmo(ammo, record, weaponMode);
}

}  // namespace

bool TactUnit::IsWeaponUsable(const CItem* item, int32_t weaponMode, int32_t mode, int32_t& shotKind) const
{
    const SubWAM* fireMode = UsableMode(*this, item, weaponMode, mode);
    if (!fireMode) return false;
    shotKind = CItem::GetModeShotKind(fireMode);
    return shotKind == kShotOrdinary || shotKind == kShotAutonomous;
}

bool TactUnit::IsSupportModeUsable(const CItem* item, int32_t weaponMode, int32_t mode, int32_t& shotKind) const
{
    const SubWAM* fireMode = UsableMode(*this, item, weaponMode, mode);
    if (!fireMode) return false;
    shotKind = CItem::GetModeShotKind(fireMode);
    return shotKind == kShotHeal || shotKind == kShotRepair;
}

bool TactUnit::CanFireBothHands(int32_t mode) const
{
    if (!vyxUnit || !vyxUnit->GetEffectMng().GetModifiers().ambidexterity) return false;
    return CItem::IsTwinWeapon(GetHandItem(1, mode), GetHandItem(kWeaponHand, mode));
}
