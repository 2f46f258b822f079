/*
 * Turns a unit's atomic skills, effect modifiers and table records into the numbers used in
 * combat. Recompute stores carrying capacity, stride and armour protection, and nothing here
 * notices a later change, so it has to run again after skills, effects or armour change. The
 * fire-mode getters store nothing and work from the mode record on each call, so they follow such
 * changes at once. Skill values come through SkillValue: they multiply capacity, strength and
 * range, and divide times. Most getters then apply an effect factor on top.
 */
#include "VyxLib/units/UnitCombatValues.h"

#include <cmath>

#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/Subrace.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/UnitLookupTables.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

// The base stride of a sub-race kind (Vorekans and Veskarans step short,
// feral soldiers and mystics long, the mech longest).
float StrideOfKind(int subRaceKind)
{
    switch (subRaceKind) {
    case 2:
    case 3:
    case 12: return 70.0f;
    case 4:
    case 5: return 100.0f;
    case 11: return 130.0f;
    default: return 75.0f;
    }
}

// `value` divided by `divisor`, undivided when that is 0.
float DividedBy(float value, float divisor) { return divisor != 0.0f ? value / divisor : value; }

}  // namespace

// Stops in stages: without a sub-race nothing changes, while without armour capacity and stride
// are already new and only the protection keeps its former values.
void CUnitCombatValues::Recompute()
{
    const SubSubrace* subRace = owner ? owner->GetSubRace() : nullptr;
    if (!subRace) return;
    // The capacity is cut to a whole number: a skill value of 1.25 on a base of 30 gives 37.5,
    // stored as 37.
    carryCapacity =
        std::trunc(SkillValue(CAtomicSkillList::GetNamedIndex(CAtomicSkillList::kCapacity)) * subRace->basecapacity);
    baseStride = StrideOfKind(subRace->kind);

    const CItemTemplateList* templates = GetItemTemplateList();
    const SubItemTemplate* armourTemplate = templates ? templates->GetItem(owner->GetActiveArmourIndex()) : nullptr;
    const Armour* armour = armourTemplate ? armourTemplate->armour.get() : nullptr;
    if (!armour) return;
    const CDmgTypeList* damageTypes = GetDmgTypeList();
    const size_t types = damageTypes ? damageTypes->list.size() : 0;
    if (protection.size() != types) protection.resize(types, 0.0f);
    // The loop below reads both lists with one index, the damage type, so an armour record of
    // another length is not applied.
    if (armour->ListOfProtection.size() != protection.size()) return;
    const std::vector<float>& protectionMod = owner->GetEffectMng().GetModifiers().protectionMod;
    for (size_t i = 0; i < protection.size(); ++i) {
        float value = armour->ListOfProtection[i];
        const float factor = CUnitModifiers::At(protectionMod, static_cast<int>(i));
        // The factor divides the share that still gets through, not the protection itself: 0.5
        // with factor 2 becomes 1 - 0.5 / 2 = 0.75, and with factor 0.5 it falls to 0. Values of
        // 1.0 or more stay as they are, and a factor of 0 is skipped because it would divide by
        // zero.
        if (CUnitModifiers::IsSet(factor) && factor != 0.0f && value < 1.0f) value = 1.0f - (1.0f - value) / factor;
        protection[i] = value;
    }
}

float CUnitCombatValues::GetProtection(int damageTypeIndex) const
{
    return damageTypeIndex >= 0 && static_cast<size_t>(damageTypeIndex) < protection.size()
               ? protection[static_cast<size_t>(damageTypeIndex)]
               : 1.0f;
}

// Although this method is const, the call may fill the attribute list's cache when no atomic value
// has been computed yet.
float CUnitCombatValues::SkillValue(int atomicSkillIndex) const
{
    return owner ? owner->GetAttrSkillList().GetAtomicSkillValue(atomicSkillIndex) : 1.0f;
}

float CUnitCombatValues::GetStrength(const SubWAM* mode) const
{
    if (!owner || !mode) return 0.0f;
    return static_cast<float>(mode->strength) *
           CUnitModifiers::Factor(owner->GetEffectMng().GetModifiers().hackStrength);
}

float CUnitCombatValues::GetStrengthWithSkill(const SubWAM* mode) const
{
    return mode ? GetStrength(mode) * SkillValue(mode->damageSkillIndex) : 0.0f;
}

int CUnitCombatValues::GetConsumption(const SubWAM* mode) const
{
    if (!owner || !mode) return 0;
    const float factor = CUnitModifiers::Factor(owner->GetEffectMng().GetModifiers().hackConsumption);
    // Adding 0.5 before the cut rounds to the nearest whole number: 3 at factor 0.5 gives 1.5 and
    // is returned as 2. A small factor can bring the consumption to 0, as 1 at factor 0.4 does.
    return static_cast<int>(static_cast<float>(mode->consumption) * factor + 0.5f);
}

// Table ranges are multiplied by 100 in each branch. Only the ranged kinds respond to the unit: a
// range of 20 with skill value 1.1 and effect factor 1 gives 2200, while close combat and area
// modes ignore both.
float CUnitCombatValues::GetRange(const SubWAM* mode) const
{
    if (!owner || !mode) return 0.0f;
    switch (mode->attackKind) {
    case kAttackCloseCombat: return CloseCombatRange * 100.0f;
    case kAttackArea: return mode->radius ? mode->radius->radius * 100.0f : 0.0f;
    case kAttackRanged:
    case kAttackRangedArea:
        if (!mode->ranged) return 0.0f;
        return mode->ranged->range * SkillValue(mode->ranged->rangeAtomicSkillIndex) *
               CUnitModifiers::Factor(owner->GetEffectMng().GetModifiers().hackRange) * 100.0f;
    default: return 0.0f;
    }
}

float CUnitCombatValues::GetRangeFromHeight(const SubWAM* mode, const jrx::SVec3& first, const jrx::SVec3& second) const
{
    const float range = GetRange(mode);
    const float height = first.z - second.z;
    // Height and range are taken as the two short sides of a right triangle: range 400 from 300
    // above gives 500. Shooting level or upward leaves the range unchanged.
    return height > 0.0f ? std::sqrt(height * height + range * range) : range;
}

float CUnitCombatValues::GetAttackTime(const SubWAM* mode) const
{
    if (!owner || !mode) return 0.0f;
    const CUnitModifiers& modifiers = owner->GetEffectMng().GetModifiers();
    float time = 0.0f;
    // The ranged record is tested before the attack kind, so an area mode that has one uses its
    // aiming time and not the constant. Close combat without such a record starts from 0.
    if (mode->ranged)
        time = DividedBy(static_cast<float>(mode->ranged->aimingtime),
                         SkillValue(mode->ranged->aimingSpeedAtomicSkillIndex));
    else if (mode->attackKind == kAttackArea)
        time = flamethrowerAimingTime;
    // The effect factor has to come before the pre-delay is added, because it scales aiming alone:
    // an aiming time of 400 at factor 0.5 plus a pre-delay of 50 makes 250. A pre-delay skill of 0
    // adds no delay at all.
    time *= CUnitModifiers::Factor(modifiers.hackAimingTime);
    const float preDelay = SkillValue(CAtomicSkillList::GetNamedIndex(CAtomicSkillList::kAttackPreDelay));
    if (preDelay != 0.0f) time += AverageAttackPreDelay / preDelay;
    return time;
}

float CUnitCombatValues::GetDeployTime(const CItem* weapon) const
{
    if (!owner || !weapon) return 0.0f;
    return DividedBy(static_cast<float>(weapon->weapon.GetDeployTime()),
                     SkillValue(CAtomicSkillList::GetNamedIndex(CAtomicSkillList::kDeploySpeed)));
}

float CUnitCombatValues::GetReloadTime(const CItem* weapon, const CItem* magazine) const
{
    const SubWeaponAmmo* entry = owner && weapon ? weapon->weapon.FindAmmoRecord(magazine) : nullptr;
    if (!entry) return 0.0f;
    return DividedBy(static_cast<float>(entry->reloadtime),
                     SkillValue(CAtomicSkillList::GetNamedIndex(CAtomicSkillList::kEquipSpeed)));
}

float CUnitCombatValues::ScaledByAttackKind(const SubWAM& mode, float value) const
{
    switch (mode.attackKind) {
    case kAttackCloseCombat:
        return mode.closeCombat ? DividedBy(value, SkillValue(mode.closeCombat->attackSpeedAtomicSkillIndex)) : value;
    case kAttackRanged:
    case kAttackRangedArea:
    case kAttackArea: return value;
    default: return 0.0f;
    }
}

float CUnitCombatValues::GetTimeToFire(const SubWAM* mode) const
{
    return owner && mode ? ScaledByAttackKind(*mode, static_cast<float>(mode->timetofire)) : 0.0f;
}

float CUnitCombatValues::GetAnimationTime(const SubWAM* mode) const
{
    return owner && mode ? ScaledByAttackKind(*mode, mode->animationtime) : 0.0f;
}

// Of the three times that pass through ScaledByAttackKind, only this one also takes an effect
// factor.
float CUnitCombatValues::GetTimeToReady(const SubWAM* mode) const
{
    if (!owner || !mode) return 0.0f;
    return ScaledByAttackKind(*mode, static_cast<float>(mode->timetoready)) *
           CUnitModifiers::Factor(owner->GetEffectMng().GetModifiers().hackTimeToReady);
}

float CUnitCombatValues::GetWeaponHandlingFactor(int weaponOriginIndex) const
{
    if (!owner) return 1.0f;
    const float factor = CUnitModifiers::At(owner->GetEffectMng().GetModifiers().weaponHandling, weaponOriginIndex);
    return CUnitModifiers::IsSet(factor) && factor > 0.0f ? factor : 1.0f;
}

float CUnitCombatValues::GetAccuracy(const SubWAM* mode, int weaponOriginIndex) const
{
    if (!owner || !mode) return 0.0f;
    const CUnitModifiers& modifiers = owner->GetEffectMng().GetModifiers();
    // A ranged record wins over a close combat one. A mode with neither starts at 0, and the
    // factors below cannot raise it.
    float accuracy = mode->ranged ? mode->ranged->accuracy : mode->closeCombat ? mode->closeCombat->accuracy : 0.0f;
    accuracy *= GetWeaponHandlingFactor(weaponOriginIndex) * CUnitModifiers::Factor(modifiers.hackAccuracy);
    const CWeaponModeList* modes = GetWeaponModeList();
    const SubWeaponmode* weaponMode = modes ? modes->GetItem(mode->weaponmodeindex) : nullptr;
    // The burst factor comes on top of the general one: 0.8 with a general factor of 1.25 gives
    // 1.0, and a burst factor of 0.5 then makes it 0.5. The result is not held to an upper limit.
    if (weaponMode && weaponMode->isburst) accuracy *= CUnitModifiers::Factor(modifiers.hackAccuracyBurst);
    return accuracy;
}
