#pragma once
// One attack carried out: the shot list of the attack mathematics becomes
// one outcome per touched unit with what a normal and a critical hit would
// do (permanent, temporary and stun damage or healing, timed effects), the
// roll decides who is hit, the chosen effects reach the units' health and
// effects, the battle statistics are kept, and the consequences follow
// (AttackConsequences.h).
//
// A caller builds a CAttackResolution, prepares it at a point or on a unit
// with `actual` true, runs ExecuteAttack(attack, true, true) and drops it.
// Forecasts prepare with `actual` false and read only the outcomes' chances.
// Every missing piece (attacker, item, mode, damage type, unit, record) ends
// the step that needs it silently. Draws come from the battle's generator
// (TactRandom.h). Main thread only.
#include <cstdint>
#include <vector>

#include "TactGameLib/units/TactUnit.h"
#include "jrxkit/core/math/Vector.h"

class CUnitHealth;
struct SubDmgtype;
struct SubMovementtype;

// Who attacks with what.
struct SAttackSource {
    // Where the attack starts.
    enum EKind : int32_t { kCurrentHead = 0, kPoint = 2, kPlannedHead = 3 };

    int32_t attackerId = -1;
    int32_t itemId = -1;
    int32_t hand = TactUnit::kWeaponHand;  // 2 for explosions and registered attacks
    int32_t roundIndex = 0;                // chooses the weapon's fire point
    int32_t tick = 0;                      // exposure and aim points are evaluated for it
    int32_t standStance = 3;               // 3: the unit's
    int32_t moveStance = 5;                // 5: none
    int32_t sourceKind = kPlannedHead;
    jrx::SVec3 point = kUnsetPoint;

    // The head position of the attacker in the current (kind 0) or planned
    // (kind 3) state, `point` for kind 2; kUnsetPoint otherwise.
    jrx::SVec3 GetPoint() const;
    // The movement-type record of (moveStance, standStance).
    const SubMovementtype* GetMovementType() const;
};

struct SImpactPoint {
    jrx::SVec3 point = kUnsetPoint;
    jrx::SVec3 normal{0.0f, 0.0f, 1.0f};
    int32_t material = 0;  // surface material flags
};

struct SUnitTarget {
    int32_t unitId = -1;
    int32_t sniperTargetId = -1;  // the aimed body part: sniper-target group and entry
    int32_t sniperTargetItemId = -1;
};

// What an attack is aimed at, or what it actually hit.
struct SAttackTarget {
    enum EKind : int32_t { kUnit = 0, kPoint = 1 };

    int32_t kind = kUnit;
    int32_t unitId = -1;
    int32_t sniperTargetId = -1;
    int32_t sniperTargetItemId = -1;
    jrx::SVec3 point = kUnsetPoint;
    jrx::SVec3 normal{0.0f, 0.0f, 1.0f};
    int32_t material = 0;
};

// One entry of an outcome's effect list.
struct SAttackEffect {
    enum EType : int32_t { kPermanent = 1, kTemporary = 2, kStun = 3, kHealthSummary = 4, kTimedEffect = 5 };

    int32_t type = kHealthSummary;
    float probability = 1.0f;  // that the entry is applied when its outcome is hit
    float amount = 0.0f;       // damage; negative heals or repairs; type 4: the sum of the damage entries
    int32_t effectIndex = -1;  // type 5: the status effect
    bool applied = false;      // set by the entry's roll
};

// The hit effect types of a body part (the sniper-target table's names).
enum EHitEffectType : int32_t { kHitCommon = 0, kHitStunDamage = 1, kHitAutoCritical = 2, kHitFallBroken = 3 };

// One unit of the shot list.
struct SUnitOutcome {
    float chance = 0.0f;
    float criticalChance = 0.0f;
    int32_t unitId = -1;
    bool isTarget = false;
    bool isHit = false;
    bool isCritical = false;
    std::vector<SAttackEffect> effects;          // what a normal hit does
    std::vector<SAttackEffect> criticalEffects;  // what a critical hit does
    float damage = 0.0f;                         // the normal damage after all factors
    int32_t hitEffectType = kHitCommon;
    int32_t extraEffect = -1;  // the aimed body part's timed effect

    // The applied list: criticalEffects when isCritical, else effects.
    const std::vector<SAttackEffect>& AppliedList() const { return isCritical ? criticalEffects : effects; }
};

// One attack being resolved; built by value by each caller.
struct CAttackResolution {
    std::vector<SUnitOutcome> outcomes;  // in shot-list order
    SAttackTarget aimedTarget;
    SAttackTarget actualTarget;  // the aimed one, or where a missed ranged shot ended
    SAttackSource source;
    int32_t effectHandle = -1;  // the shot's particle effect, -1 for none
    bool pellets = false;

    // No outcomes, both targets at their defaults, the default source, handle -1.
    void Reset();
};

// Resets the attack, aims it at `impact` and fills the outcomes of every
// unit the weapon reaches around it.
void PrepareAttackAtPoint(CAttackResolution& attack, const SAttackSource& source, const SImpactPoint& impact,
                          bool actual);
// An area weapon (kinds 1 and 3) goes on as PrepareAttackAtPoint at the
// aim point on the target; otherwise the attack is aimed at the unit and
// its body part.
void PrepareAttackOnUnit(CAttackResolution& attack, const SAttackSource& source, const SUnitTarget& target,
                         bool actual);
// The roll and everything after it; every caller passes true for both flags.
void ExecuteAttack(CAttackResolution& attack, bool effects, bool log);

// Fills damage, effects and criticalEffects of one outcome.
void ComputeUnitOutcome(const SAttackSource& source, SUnitOutcome& outcome);
// The three spread draws (temporary, permanent, stun, in that order) of
// damage `x` of type `type` against resistance `r`, healing limited to the
// damage `health` holds; appends the entries and returns the unlimited total.
float AddHealthEffects(const SubDmgtype& type, const CUnitHealth& health, std::vector<SAttackEffect>& list, float x,
                       float r, bool stunOnly);
// Appends the timed effect `effectIndex` (a group's members, each group
// expanded once) with `probability`; nothing for a missing or blank effect.
void AddTimedEffect(std::vector<SAttackEffect>& list, int32_t effectIndex, float probability);

// Decides isHit and isCritical of every outcome and applies the effects;
// true when a unit was hit.
bool RollHits(CAttackResolution& attack);
// Applies `list` to the unit and books the sum in both units' statistics.
void ApplyEffectList(int32_t unitId, std::vector<SAttackEffect>& list, int32_t attackerId, bool autonomous);
// Rolls and applies one entry; `amount` gets the health it took (negative:
// gave). False when not applied or unit or attacker is missing.
bool ApplyEffect(int32_t unitId, SAttackEffect& entry, int32_t attackerId, bool autonomous, float& amount);
// The mode exists, has no pellets and its kind is 0 or 2.
bool IsExclusiveAttack(const CAttackResolution& attack);
