#pragma once
// Shared steps of the attack builders (AttackMath.cpp, AreaAttackMath.cpp):
// the attack's parts looked up from a request, the unit values the models
// read and the clamped append. Private to the combat folder.
#include <cstdint>

#include "TactGameLib/combat/AttackMath.h"

struct SubWAM;

namespace attackmath {

// The attacker, weapon and current mode of a request; any may be null.
struct SAttack {
    const TactUnit* attacker = nullptr;
    const CItem* item = nullptr;
    const SubWAM* mode = nullptr;
};

SAttack AttackOf(int32_t attackerId, int32_t itemId);
// The weapon item `itemId` of the registry, null when missing or no weapon.
const CItem* WeaponItem(int32_t itemId);
const TactUnit* UnitById(int32_t id);
// The unit exists, is placed and alive.
bool TakesPart(const TactUnit* unit);

// x / (1 + x); false (and 0) when 1 + x is exactly 0.
bool Logistic(float x, float& out);
// `value` within [0, 1]; 0 when it is not finite.
float Clamp01(float value);
// Appends {chance, critical, isTarget, unitId}, both chances clamped.
void Append(ShotList& out, float chance, float critical, bool isTarget, int32_t unitId);

// The unit's value of an atomic skill (1.0 without record or for an invalid index).
float SkillOf(const TactUnit& unit, int skillIndex);
float AttackMovingTargetOf(const TactUnit& unit);
// The attacker's accuracy with the item in `mode`.
float AccuracyOf(const TactUnit& attacker, const CItem& item, const SubWAM& mode);
// accuracymod of a movement type: 1 without one or when it is 0.
float AccuracyModOf(const SubMovementtype* type);
// The item's range between two points for the attacker.
float RangeBetween(const TactUnit& attacker, const SubWAM& mode, const jrx::SVec3& from, const jrx::SVec3& to);

float Length(const jrx::SVec3& v);
float Distance(const jrx::SVec3& a, const jrx::SVec3& b);
// The angle between two vectors in degrees (x 57.295826); 0 when either is zero.
float AngleDegrees(const jrx::SVec3& a, const jrx::SVec3& b);

// The target's sizes in metres: plain, exposed behind cover from `point`,
// and exposed behind cover and the units in between (the observer, the
// attacker, only when `attackerBlocks`).
float PlainSize(const TactUnit& target, int32_t sniperTarget, int32_t sniperItem);
float CoverExposedSize(const TactUnit& target, int32_t attackerId, int32_t tick, const jrx::SVec3& point,
                       int32_t sniperTarget, int32_t sniperItem);
float FullyExposedSize(const TactUnit& target, int32_t attackerId, int32_t tick, const jrx::SVec3& point,
                       bool attackerBlocks, int32_t sniperTarget, int32_t sniperItem);

}  // namespace attackmath
