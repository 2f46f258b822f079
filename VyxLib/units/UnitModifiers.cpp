/*
 * Folds the effects on a unit into one set of factors, sums, flags and graphic ids. Reset sizes
 * the arrays from the database tables and empties every slot; Apply then adds one effect per call,
 * choosing the slot by kind and, for table kinds, by an index from the effect's atomic part. Apply
 * has no way to take an effect out again, so removing one means a Reset and a new pass over the
 * remaining effects. Readers go through At and FactorAt, which accept an index outside the array.
 */
#include "VyxLib/units/UnitModifiers.h"

#include <algorithm>
#include <cmath>

#include "VyxLib/database/TableAccessors.h"

namespace {

// A missing table counts as empty, so its array gets no slots and effects that index it are
// dropped.
template <typename Table>
size_t RowsOf(const Table* table)
{
    return table ? table->list.size() : 0;
}

// The sign is tested before the cast, so an index of -1 for "no row" is simply outside.
bool Inside(int index, size_t size) { return index >= 0 && static_cast<size_t>(index) < size; }

void Multiply(float& slot, float power) { slot = slot == CUnitModifiers::kUnset ? power : slot * power; }
// The marker is so large that adding a normal bonus to it would leave it unchanged and lose the
// bonus, hence the replacement.
void Add(float& slot, float linear) { slot = slot == CUnitModifiers::kUnset ? linear : slot + linear; }

void MultiplyAt(std::vector<float>& slots, int index, float power)
{
    if (Inside(index, slots.size())) Multiply(slots[static_cast<size_t>(index)], power);
}

void AddAt(std::vector<float>& slots, int index, float linear)
{
    if (Inside(index, slots.size())) Add(slots[static_cast<size_t>(index)], linear);
}

// `which` picks the half of the pair and must be 0 or 1; unlike `index` it is not checked.
void SetFlagAt(std::vector<SFlagPair>& slots, int index, int which)
{
    if (Inside(index, slots.size())) slots[static_cast<size_t>(index)][static_cast<size_t>(which)] = true;
}

void SetBitAt(std::vector<bool>& bits, int index)
{
    if (Inside(index, bits.size())) bits[static_cast<size_t>(index)] = true;
}

}  // namespace

float CUnitModifiers::At(const std::vector<float>& slots, int index)
{
    return Inside(index, slots.size()) ? slots[static_cast<size_t>(index)] : kUnset;
}

// At answers kUnset for an outside index and Factor turns that into 1.0, so neither case needs a
// test of its own here.
float CUnitModifiers::FactorAt(const std::vector<float>& slots, int index) { return Factor(At(slots, index)); }

void CUnitModifiers::Reset()
{
    // One count serves both detection and shining, and the next one both weaponMode and hackMode,
    // as each pair is indexed by the same table.
    const size_t visibilityTypes = RowsOf(GetVisibilityTypeList());
    const size_t weaponModes = RowsOf(GetWeaponModeList());
    // Scalars are listed by hand. A new slot left out of these lists would keep its value from one
    // rebuild to the next.
    for (float* slot : {&cover, &damagedSuit, &poisoned, &burning, &friendlyFire, &berserker, &buildingInBase, &driving,
                        &experienceBoost, &hackTimeToReady, &hackAccuracy, &hackAccuracyBurst, &hackAimingTime,
                        &hackStrength, &hackRange, &hackConsumption, &hackDetectionType})
        *slot = kUnset;
    for (bool* flag : {&paralyzed, &confused, &controlled, &scanned, &lostCamouflageMoving, &ambidexterity})
        *flag = false;
    // assign overwrites the elements already there as well as resizing. The sizes then hold until
    // the next Reset, so rows a table gains later are outside until then.
    detection.assign(visibilityTypes, kUnset);
    shining.assign(visibilityTypes, kUnset);
    enemyRace.assign(RowsOf(GetRaceList()), kUnset);
    attributeMod.assign(RowsOf(GetAttributeList()), kUnset);
    atomicSkillMod.assign(RowsOf(GetAtomicSkillList()), kUnset);
    protectionMod.assign(RowsOf(GetDmgTypeList()), kUnset);
    movementType.assign(RowsOf(GetMovementTypeList()), SFlagPair{});
    weaponMode.assign(weaponModes, SFlagPair{});
    hackMode.assign(weaponModes, SFlagPair{});
    weaponHandling.assign(RowsOf(GetWeaponOriginList()), kUnset);
    equipHandling.assign(RowsOf(GetEquipHandlingGroupList()), false);
    counterEffects.assign(RowsOf(GetEffectTypeList()), false);
    buildingStations.assign(RowsOf(GetStationTypeList()), kUnset);
    manufacturing.assign(RowsOf(GetEquipmentTypeList()), kUnset);
    research.assign(RowsOf(GetTechnologyOriginList()), kUnset);
    graphics.clear();
}

void CUnitModifiers::Apply(const SubEffect& effect, int kind, int usage)
{
    const float strength = effect.strength;
    // Strength 2 with usage 3 gives a linear value of 6 and a power of 8; a usage of 0 or less
    // counts as one application.
    const int n = usage > 0 ? usage : 1;
    const float linear = strength * static_cast<float>(n);
    const float power = std::pow(strength, static_cast<float>(n));
    const Atomiceffect* atomic = effect.atomic.get();
    // Kinds that index a table change nothing without the atomic part.
    const Atomiceffect none;
    // Lets the cases below read an index without testing for a missing atomic part each time.
    const Atomiceffect& at = atomic ? *atomic : none;
    switch (kind) {
    case kEffectCoverMod: return Multiply(cover, power);
    case kEffectDetectionNew: return MultiplyAt(detection, at.visibilityTypeIndex, power);
    case kEffectEnemyRaceMod: return MultiplyAt(enemyRace, at.raceIndex, power);
    // Attribute and atomic skill bonuses are sums, unlike the factors around them: 2 and then 3
    // give 5.
    case kEffectAttributeMod: return AddAt(attributeMod, at.attributeIndex, linear);
    case kEffectAtomicSkillMod: return AddAt(atomicSkillMod, at.atomicSkillIndex, linear);
    case kEffectProtectionMod: return MultiplyAt(protectionMod, at.dmgtypeIndex, power);
    case kEffectMovementTypeTraining: return SetFlagAt(movementType, at.movementtypeIndex, 0);
    case kEffectMovementTypeEquip: return SetFlagAt(movementType, at.movementtypeIndex, 1);
    case kEffectWeaponModeTraining: return SetFlagAt(weaponMode, at.weaponmodeIndex, 0);
    case kEffectWeaponModeAddOn: return SetFlagAt(weaponMode, at.weaponmodeIndex, 1);
    case kEffectWeaponHandlingMod: return MultiplyAt(weaponHandling, at.weaponoriginIndex, power);
    case kEffectShiningMod: return MultiplyAt(shining, at.visibilityTypeIndex, power);
    case kEffectDamagedSuit: return Add(damagedSuit, linear);
    case kEffectPoisoned: return Add(poisoned, linear);
    case kEffectBurning: return Add(burning, linear);
    case kEffectParalyzed: paralyzed = true; return;
    case kEffectConfused: confused = true; return;
    case kEffectControlled: controlled = true; return;
    case kEffectScanned: scanned = true; return;
    case kEffectLostCamouflageMoving: lostCamouflageMoving = true; return;
    case kEffectEquipHandlingNew: return SetBitAt(equipHandling, at.equiphandlinggroupIndex);
    case kEffectCounterEffectsOfType: return SetBitAt(counterEffects, at.countereffectsIndex);
    case kEffectFriendlyFireMod: return Multiply(friendlyFire, power);
    case kEffectAmbidexterity: ambidexterity = true; return;
    case kEffectBerserker:
        // Usage plays no part and the order of the effects does not matter: 2 and 1.5 leave 2
        // either way.
        if (berserker == kUnset || berserker < strength) berserker = strength;
        return;
    case kEffectHackMode:
        // Strength is a selector here, not an amount. It is compared exactly, so any other value
        // sets neither flag.
        if (strength == 1.0f) SetFlagAt(hackMode, at.weaponmodeIndex, 0);
        if (strength == 2.0f) SetFlagAt(hackMode, at.weaponmodeIndex, 1);
        return;
    case kEffectHackTimeToReady: return Multiply(hackTimeToReady, power);
    case kEffectHackAccuracy: return Multiply(hackAccuracy, power);
    case kEffectHackAimingTime: return Multiply(hackAimingTime, power);
    case kEffectHackStrength: return Multiply(hackStrength, power);
    case kEffectHackRange: return Multiply(hackRange, power);
    case kEffectHackConsumption: return Multiply(hackConsumption, power);
    case kEffectHackDetectionType: return Multiply(hackDetectionType, power);
    case kEffectHackAccuracyBurst: return Multiply(hackAccuracyBurst, power);
    case kEffectGraphical:
        // Tests the pointer itself because it reads the text through it. The search compares the
        // text, so ids stay unique and in the order they first appeared.
        if (atomic && atomic->g_graphicid.GetLength() > 0 &&
            std::find(graphics.begin(), graphics.end(), atomic->g_graphicid.CStr()) == graphics.end())
            graphics.emplace_back(atomic->g_graphicid.CStr());
        return;
    case kEffectBuildingInBaseMod: return Multiply(buildingInBase, power);
    case kEffectBuildingStationsMod: return MultiplyAt(buildingStations, at.stationTypeIndex, power);
    case kEffectManufacturingMod: return MultiplyAt(manufacturing, at.equipmenttypeIndex, power);
    case kEffectDrivingMod: return Multiply(driving, power);
    case kEffectResearchMod: return MultiplyAt(research, at.technologyOriginIndex, power);
    case kEffectExperienceBoost: return Multiply(experienceBoost, power);
    default: return;  // Blank, Group and unresolved entries feed nothing
    }
}
