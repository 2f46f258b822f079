// The roll of an attack: who is hit, critically or not, and the effects
// applied to the units hit with the statistics they leave.
#include <cmath>

#include "TactGameLib/combat/AttackConsequences.h"
#include "TactGameLib/combat/AttackMathCommon.h"
#include "TactGameLib/combat/AttackResolution.h"
#include "TactGameLib/combat/TactRandom.h"
#include "TactGameLib/game/BattleAccess.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/units/HealthChange.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitStats.h"
#include "TactGameLib/units/UnitEffectDriver.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/database/EffectRecords.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/WeaponAmmo.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/units/UnitHealth.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

constexpr int kArmourRepairShot = 4;

// The outcome hit by an exclusive attack (one shot hits at most one unit),
// null for a miss.
SUnitOutcome* RollExclusive(CAttackResolution& attack)
{
    using namespace attackmath;
    // One draw is compared with the running sum of the chances. With chances 0.5 and 0.3, a draw
    // of 0.6 passes the first and hits the second, and 0.9 misses both. List order matters once
    // the sum exceeds 1, since later units then become unreachable.
    const float u = TactRandomUnit();
    float sum = 0.0f;
    for (SUnitOutcome& outcome : attack.outcomes) {
        // A missing unit is skipped before the sum, so its chance does not shift the ranges of the
        // units after it.
        if (!BattleUnit(outcome.unitId)) continue;
        sum += outcome.chance;
        if (u <= sum) {
            // A second draw decides the critical hit: chance 0.5 and criticalChance 0.2 make it
            // critical below 0.4.
            outcome.isHit = true;
            // The critical share of the hits: criticalChance / chance.
            outcome.isCritical = TactRandomUnit() * outcome.chance < outcome.criticalChance;
            return &outcome;
        }
    }
    return nullptr;
}

void RollEach(CAttackResolution& attack)
{
    for (SUnitOutcome& outcome : attack.outcomes) {
        if (!BattleUnit(outcome.unitId)) continue;
        // Drawn before the branch, so pellet attacks advance the generator too, although they
        // ignore the value.
        const float u = TactRandomUnit();
        if (attack.pellets) {
            // Chance is already part of the pellet damage, so reaching the threshold is enough and
            // the normal effect list is used.
            outcome.isHit = outcome.chance >= MinProbForPellets;
            outcome.isCritical = false;
        } else {
            outcome.isHit = u <= outcome.chance;
            // The same draw serves both tests. With chance 0.7 and criticalChance 0.2, a draw of
            // 0.1 is critical, 0.5 a normal hit and 0.9 a miss.
            outcome.isCritical = u < outcome.criticalChance;
        }
    }
}

bool IsProtectedFrom(const TactUnit& unit, float amount)
{
    const TactGame* game = TactGame::GetTactGame();
    // Only positive amounts are held back, so healing still reaches a protected unit.
    return game && game->debugInfo.untouchable && unit.HasActiveUnitSquad() && amount > 0.0f;
}

}  // namespace

bool RollHits(CAttackResolution& attack)
{
    using namespace attackmath;
    // RollExclusive writes to the hit outcome alone, so flags from an earlier roll have to be
    // cleared first.
    for (SUnitOutcome& outcome : attack.outcomes) outcome.isHit = outcome.isCritical = false;
    if (IsExclusiveAttack(attack))
        RollExclusive(attack);
    else
        RollEach(attack);
    const attackmath::SAttack parts = AttackOf(attack.source.attackerId, attack.source.itemId);
    TactUnit* attacker = BattleUnit(attack.source.attackerId);
    const bool autonomous = parts.mode && parts.mode->autonom;
    const CEffectList* effects = GetEffectList();
    const int damagedSuit = effects ? effects->damagedSuitIndex : -1;
    bool anyHit = false;
    for (SUnitOutcome& outcome : attack.outcomes) {
        TactUnit* unit = outcome.isHit ? BattleUnit(outcome.unitId) : nullptr;
        if (!unit) continue;
        anyHit = true;
        // Read before the effects are applied, so that a hit on a unit already dead is not booked
        // as another kill.
        const bool wasAlive = unit->IsAlive();
        ApplyEffectList(unit->id, outcome.isCritical ? outcome.criticalEffects : outcome.effects,
                        attack.source.attackerId, autonomous);
        if (attacker) attacker->GetStats()->AddHitDone(outcome.isCritical);
        unit->GetStats()->AddHitTaken(outcome.isCritical);
        if (attacker && wasAlive && !unit->IsAlive()) attacker->GetStats()->AddKill(unit->id);
        DamageSuit(attack, *unit);
        // An index of -1 means there is no suit effect to remove.
        if (CItem::GetShotKind(parts.item) == kArmourRepairShot && damagedSuit != -1)
            unit->GetEffectDriver()->RemoveEffects(damagedSuit);
    }
    // A miss is booked once for the whole attack, while hits are booked once per unit.
    if (!anyHit && attacker) attacker->GetStats()->AddMiss();
    return anyHit;
}

void ApplyEffectList(int32_t unitId, std::vector<SAttackEffect>& list, int32_t attackerId, bool autonomous)
{
    using namespace attackmath;
    TactUnit* unit = BattleUnit(unitId);
    // Must be read before the loop, because the entries can change it. The attacker is credited
    // only when this list caused the change.
    const bool wasConscious = unit && unit->IsConscious();
    float sum = 0.0f;
    for (SAttackEffect& entry : list) {
        float amount = 0.0f;
        // The result can be ignored, because an entry that is not applied leaves its amount at 0.
        ApplyEffect(unitId, entry, attackerId, autonomous, amount);
        sum += amount;
    }
    // The attacker's side is booked even when the target is missing. Healing makes the sum
    // negative.
    if (TactUnit* attacker = BattleUnit(attackerId)) attacker->GetStats()->AddDamageDone(sum, unitId, false);
    if (!unit) return;
    unit->GetStats()->AddDamageTaken(sum, attackerId, false);
    if (wasConscious && !unit->IsConscious()) unit->GetStats()->SetMadeUnconsciousBy(attackerId);
}

bool ApplyEffect(int32_t unitId, SAttackEffect& entry, int32_t attackerId, bool autonomous, float& amount)
{
    using namespace attackmath;
    amount = 0.0f;
    // An entry without a chance is never applied (a draw of exactly 0 would otherwise pass).
    entry.applied = entry.probability > 0.0f && TactRandomUnit() <= entry.probability;
    if (!entry.applied) return false;
    TactUnit* unit = BattleUnit(unitId);
    TactUnit* attacker = BattleUnit(attackerId);
    CVYXUnit* record = unit ? unit->GetVYXUnit() : nullptr;
    // `applied` records the roll alone and stays true here. Without an attacker even timed effects
    // are not applied.
    if (!record || !attacker) return false;
    CUnitHealth& health = record->GetHealth();
    const bool spared = IsProtectedFrom(*unit, entry.amount);
    const float change = BoundedHealthChange(entry.amount, health);
    // These three values must be taken before the switch, since the booked amounts are differences
    // from them.
    const int permanentBefore = health.GetEffectiveDamage(CUnitHealth::kPermanent);
    const int stunBefore = health.GetEffectiveDamage(CUnitHealth::kStun);
    const int healthBefore = health.GetCurrent();
    switch (entry.type) {
    case SAttackEffect::kPermanent:
    case SAttackEffect::kTemporary:
    case SAttackEffect::kStun:
        if (!spared)
            health.AddFractionalDamage(entry.type == SAttackEffect::kPermanent ? change : 0.0f,
                                       entry.type == SAttackEffect::kTemporary ? change : 0.0f,
                                       entry.type == SAttackEffect::kStun ? change : 0.0f);
        break;
    case SAttackEffect::kHealthSummary:
        // The summary changes no health. It serves only to reveal, and autonomous weapons and
        // targets in the player squad skip that.
        if (!unit->IsInPlayerSquad() && !autonomous) attacker->GetVisMng()->RevealTo(unit);
        break;
    case SAttackEffect::kTimedEffect: unit->GetEffectDriver()->ApplyEffect(entry.effectIndex, attackerId, 1.0f); break;
    default: break;
    }
    const int permanentGrowth = health.GetEffectiveDamage(CUnitHealth::kPermanent) - permanentBefore;
    switch (entry.type) {
    // The growth of the effective damage is booked, not the requested amount: from 10 to 13 counts
    // as 3.
    case SAttackEffect::kPermanent: amount = static_cast<float>(permanentGrowth); break;
    // When permanent damage has reached the maximum, the amount is built from the earlier state:
    // growth 4, health 6 and stun 2 give 12. Otherwise the bounded change is booked, or 0 for a
    // spared unit.
    case SAttackEffect::kTemporary:
        // Temporary damage that killed the unit counts what the unit had left.
        amount = health.GetMaximum() > health.GetEffectiveDamage(CUnitHealth::kPermanent)
                     ? (spared ? 0.0f : change)
                     : static_cast<float>(permanentGrowth + healthBefore + stunBefore);
        break;
    // Stun is measured by the drop in current health: from 30 to 25 counts as 5, and a rise counts
    // as negative.
    case SAttackEffect::kStun: amount = static_cast<float>(healthBefore - health.GetCurrent()); break;
    default: break;
    }
    // True means the entry passed its roll and both units were found. A spared unit also returns
    // true.
    return true;
}
