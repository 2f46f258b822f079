/*
 * Resolves item and unit ids to objects and supplies the small numeric steps the attack
 * calculations share. Lookups go through the item manager and the running game on each call, and
 * no result is kept here. A missing manager, game, item, mode or unit record gives null, 0 or a
 * neutral 1 instead of failing, so callers can chain these steps and test the result once.
 */
#include "TactGameLib/combat/AttackMathCommon.h"

#include <algorithm>
#include <cmath>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitParams.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/database/MovementTypeList.h"
#include "VyxLib/database/UnitLookupTables.h"
#include "VyxLib/database/WeaponAmmo.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/units/VYXUnit.h"

namespace attackmath {

const CItem* WeaponItem(int32_t itemId)
{
    const CItemManager* items = GetItemManager();
    const CItem* item = items ? items->GetItem(itemId) : nullptr;
    return item && item->IsWeapon() ? item : nullptr;
}

const TactUnit* UnitById(int32_t id) { return TactGame::Exists() ? TactGame::GetUnitMng()->GetUnit(id) : nullptr; }

SAttack AttackOf(int32_t attackerId, int32_t itemId)
{
    SAttack attack;
    attack.attacker = UnitById(attackerId);
    attack.item = WeaponItem(itemId);
    // The mode is read only from a weapon, so a non-null mode implies a non-null item. The
    // attacker is looked up independently and still needs its own test.
    attack.mode = attack.item ? attack.item->weapon.GetCurrentMode() : nullptr;
    return attack;
}

bool TakesPart(const TactUnit* unit) { return unit && unit->placed && unit->IsAlive(); }

bool Logistic(float x, float& out)
{
    out = 0.0f;
    if (1.0f + x == 0.0f) return false;
    // For example, x = 3 gives 0.75. An x between -1 and 0 gives a negative result, -0.5 becoming
    // -1, which Append later raises to 0.
    out = x / (1.0f + x);
    return true;
}

// std::clamp would let NaN through, hence the test first. Infinity also becomes 0 here, not 1.
float Clamp01(float value) { return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f; }

void Append(ShotList& out, float chance, float critical, bool isTarget, int32_t unitId)
{
    // The two chances are clamped independently, so nothing here keeps `critical` at or below
    // `chance`.
    out.push_back(SShotChance{Clamp01(chance), Clamp01(critical), isTarget, unitId});
}

float SkillOf(const TactUnit& unit, int skillIndex)
{
    CVYXUnit* record = unit.GetVYXUnit();
    return record ? record->GetAttrSkillList().GetAtomicSkillValue(skillIndex) : 1.0f;
}

float AttackMovingTargetOf(const TactUnit& unit)
{
    return SkillOf(unit, CAtomicSkillList::GetNamedIndex(CAtomicSkillList::kAttackMovingTarget));
}

float AccuracyOf(const TactUnit& attacker, const CItem& item, const SubWAM& mode)
{
    const CVYXUnit* record = attacker.GetVYXUnit();
    return record ? record->GetCombatValues().GetAccuracy(&mode, item.weapon.GetOrigin()) : 0.0f;
}

float AccuracyModOf(const SubMovementtype* type)
{
    // A stored 0 counts as "not set", so a table entry cannot use it to remove all accuracy.
    return type && type->accuracymod != 0.0f ? type->accuracymod : 1.0f;
}

float RangeBetween(const TactUnit& attacker, const SubWAM& mode, const jrx::SVec3& from, const jrx::SVec3& to)
{
    const CVYXUnit* record = attacker.GetVYXUnit();
    return record ? record->GetCombatValues().GetRangeFromHeight(&mode, from, to) : 0.0f;
}

float Length(const jrx::SVec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

float Distance(const jrx::SVec3& a, const jrx::SVec3& b) { return Length(a - b); }

float AngleDegrees(const jrx::SVec3& a, const jrx::SVec3& b)
{
    const float lengths = Length(a) * Length(b);
    // A zero vector has no direction, and dividing by its length would give NaN.
    if (lengths == 0.0f) return 0.0f;
    const float cosine = (a.x * b.x + a.y * b.y + a.z * b.z) / lengths;
    // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN, so it is
    // clamped. (1,0,0) and (0,2,0) give cosine 0 and about 90 degrees.
    return std::acos(std::clamp(cosine, -1.0f, 1.0f)) * kDegreesPerRadian;
}

float PlainSize(const TactUnit& target, int32_t sniperTarget, int32_t sniperItem)
{
    // The target must have its params. This and the two size functions below dereference them
    // directly.
    return target.GetParams()->GetTargetSize(sniperTarget, sniperItem);
}

float CoverExposedSize(const TactUnit& target, int32_t attackerId, int32_t tick, const jrx::SVec3& point,
                       int32_t sniperTarget, int32_t sniperItem)
{
    return target.GetParams()->GetExposureFromPoint(attackerId, tick, point, sniperTarget, sniperItem);
}

float FullyExposedSize(const TactUnit& target, int32_t attackerId, int32_t tick, const jrx::SVec3& point,
                       bool attackerBlocks, int32_t sniperTarget, int32_t sniperItem)
{
    return target.GetParams()->GetExposureWithCover(attackerId, tick, point, attackerBlocks, sniperTarget, sniperItem);
}

}  // namespace attackmath
