#pragma once
// The numbers a unit fights with: carrying capacity, base stride and armour
// protection per damage type (stored, recomputed with the unit's derived
// values), and the time, range, accuracy, strength and consumption of a
// weapon's fire mode as this unit handles it (computed on demand from the
// atomic skills and effect modifiers). Not saved.
//
// The fire-mode values take the mode record (an entry of a weapon's
// ammunition list); the weapon item's own values (its current mode, reload
// and deploy times, origin) are looked up by the items and passed in.
#include <vector>

#include "jrxkit/core/math/Vector.h"

struct SubWAM;
class CItem;
class CVYXUnit;

class CUnitCombatValues {
public:
    void SetOwner(CVYXUnit* unit) { owner = unit; }

    // Capacity from the Capacity atomic skill and the sub-race, the stride of
    // the sub-race kind, and the protection of the active armour as
    // modified by ProtectionMod effects (kept as it was without armour).
    void Recompute();
    float GetCarryCapacity() const { return carryCapacity; }
    float GetBaseStride() const { return baseStride; }
    // The share of damage of that type the armour absorbs; 1.0 outside the stored values.
    float GetProtection(int damageTypeIndex) const;

    // Values of one fire mode; 0 without owner or mode.
    float GetStrength(const SubWAM* mode) const;
    float GetStrengthWithSkill(const SubWAM* mode) const;
    int GetConsumption(const SubWAM* mode) const;
    float GetRange(const SubWAM* mode) const;
    // The range reached from `first` toward `second`: longer by the height
    // `first` stands above `second`.
    float GetRangeFromHeight(const SubWAM* mode, const jrx::SVec3& first, const jrx::SVec3& second) const;
    float GetAttackTime(const SubWAM* mode) const;
    float GetTimeToFire(const SubWAM* mode) const;
    float GetAnimationTime(const SubWAM* mode) const;
    float GetTimeToReady(const SubWAM* mode) const;
    // The weapon's deploy time over the DeploySpeed value; 0 without owner or weapon.
    float GetDeployTime(const CItem* weapon) const;
    // The reload time of the weapon's entry for `magazine` over the
    // EquipSpeed value; 0 without that entry.
    float GetReloadTime(const CItem* weapon, const CItem* magazine) const;
    // The WeaponHandlingMod factor of a weapon origin, 1.0 unless set and above 0.
    float GetWeaponHandlingFactor(int weaponOriginIndex) const;
    // The mode's accuracy for a weapon of `weaponOriginIndex`.
    float GetAccuracy(const SubWAM* mode, int weaponOriginIndex) const;

private:
    // The owner's value of the atomic skill; 1.0 without owner.
    float SkillValue(int atomicSkillIndex) const;
    // `value` divided by the atomic skill value (undivided when that is 0)
    // for close combat, unchanged for the ranged and area kinds, 0 otherwise.
    float ScaledByAttackKind(const SubWAM& mode, float value) const;

    CVYXUnit* owner = nullptr;
    float carryCapacity = 0.0f;
    float baseStride = 0.0f;
    std::vector<float> protection;
};
