/*
 * Prepares an attack as a list of per-unit outcomes and then carries it out. Both prepare
 * functions reset the attack, record source and aim, and let FillOutcomes turn the shot list into
 * outcomes whose effect lists ComputeUnitOutcome fills. An area weapon aimed at a unit is
 * redirected to a point attack. ExecuteAttack works on these stored outcomes, so a prepare call
 * must come first. The damage spread is drawn while preparing and the hits while executing, so
 * both phases advance the random generator.
 */
#include "TactGameLib/combat/AttackResolution.h"

#include <algorithm>
#include <cmath>

#include "TactGameLib/combat/AttackConsequences.h"
#include "TactGameLib/combat/AttackMath.h"
#include "TactGameLib/combat/AttackMathCommon.h"
#include "TactGameLib/combat/TactRandom.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/database/EffectRecords.h"
#include "VyxLib/database/EnemyUnitRecords.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/ItemTableRecords.h"
#include "VyxLib/database/MovementTypeList.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/UnitRecords.h"
#include "VyxLib/database/WeaponAmmo.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/units/UnitHealth.h"
#include "VyxLib/units/UnitModifiers.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

// The damage-type kinds that limit whom health entries reach.
enum EDamageKind : int { kDamageNone = 0, kOrganicHeal = 8, kInorganicHeal = 9 };

const SubItem* BodyPart(int32_t group, int32_t entry)
{
    using namespace attackmath;
    const CSharedData* data = GSharedData();
    const SubSnipertarget* target = data ? data->snipertarget.GetItem(group) : nullptr;
    // `entry` is a position in the group's list, not an id. The default -1 for "no body part" ends
    // here, before the cast could turn it into a huge index.
    if (!target || entry < 0 || static_cast<size_t>(entry) >= target->ListOfItem.size()) return nullptr;
    return &target->ListOfItem[static_cast<size_t>(entry)];
}

// Expands `effectIndex` into `list`; `visited` holds the groups being
// expanded so that a group that contains itself ends.
void AppendTimedEffect(std::vector<SAttackEffect>& list, int32_t effectIndex, float probability,
                       std::vector<int32_t>& visited)
{
    using namespace attackmath;
    const CEffectList* table = GetEffectList();
    const SubEffect* effect = table ? table->GetItem(effectIndex) : nullptr;
    const CEffectTypeList* types = GetEffectTypeList();
    const SubEffecttype* type = effect && types ? types->GetItem(effect->effecttypeIndex) : nullptr;
    // A null type also covers a missing table or effect, so `effect` can be used freely below.
    if (!type || type->kind == kEffectBlank) return;
    if (type->kind != kEffectGroup) {
        list.push_back({SAttackEffect::kTimedEffect, probability, 0.0f, effectIndex, false});
        return;
    }
    // If group A lists B and B lists A, the second visit to A stops here.
    if (std::find(visited.begin(), visited.end(), effectIndex) != visited.end()) return;
    visited.push_back(effectIndex);
    for (const int child : effect->ListOfChildEffect) AppendTimedEffect(list, child, probability, visited);
    // Only the current path is remembered. A group reached through two separate branches is
    // therefore expanded in both, and its effects are appended twice.
    visited.pop_back();
}

// Builds the shot list of the request and turns every entry into an outcome.
void FillOutcomes(CAttackResolution& attack, SShotRequest& request, bool actual)
{
    using namespace attackmath;
    // The request keeps a pointer to this local, so it must stay alive until BuildShotList has
    // returned.
    const jrx::SVec3 origin = attack.source.GetPoint();
    request.itemId = attack.source.itemId;
    request.tick = attack.source.tick;
    request.attackerId = attack.source.attackerId;
    request.origin = &origin;
    request.movementType = attack.source.GetMovementType();
    ShotList shots;
    BuildShotList(request, shots, actual);
    const UnitMng* units = TactGame::Exists() ? TactGame::GetUnitMng() : nullptr;
    attack.outcomes.reserve(shots.size());
    for (const SShotChance& shot : shots) {
        const TactUnit* unit = units ? units->GetUnit(shot.unitId) : nullptr;
        // Only a unit known to be dead is dropped. An entry whose unit is not found keeps its
        // outcome and chances, but ComputeUnitOutcome then adds no effects to it.
        if (unit && !unit->IsAlive()) continue;
        SUnitOutcome& outcome = attack.outcomes.emplace_back();
        outcome.chance = shot.chance;
        outcome.criticalChance = shot.criticalChance;
        outcome.unitId = shot.unitId;
        outcome.isTarget = shot.isTarget;
        // The aimed body part applies to the target's own outcome only. Other units on the shot
        // list keep the common hit type and no extra effect.
        if (shot.isTarget && request.targetUnitId != -1) {
            if (const SubItem* part = BodyPart(request.sniperTargetId, request.sniperTargetItemId)) {
                outcome.hitEffectType = part->kind;
                outcome.extraEffect = part->temporaryEffectIndex;
                // Equal chances make a hit critical: with both at 0.6, the critical share of the
                // hits is 1. This has to precede ComputeUnitOutcome, which scales pellet damage by
                // criticalChance.
                if (part->kind == kHitAutoCritical) outcome.criticalChance = outcome.chance;
            }
        }
        ComputeUnitOutcome(attack.source, outcome);
    }
    const attackmath::SAttack parts = AttackOf(attack.source.attackerId, attack.source.itemId);
    attack.pellets = parts.mode && parts.mode->pellets;
}

}  // namespace

jrx::SVec3 SAttackSource::GetPoint() const
{
    using namespace attackmath;
    // A fixed point needs no attacker, so it is answered before the unit lookup.
    if (sourceKind == kPoint) return point;
    const TactUnit* attacker = UnitById(attackerId);
    if (!attacker || (sourceKind != kCurrentHead && sourceKind != kPlannedHead)) return kUnsetPoint;
    return attacker->GetHeadPosition(sourceKind == kCurrentHead ? 0 : 1, standStance);
}

const SubMovementtype* SAttackSource::GetMovementType() const
{
    using namespace attackmath;
    const CMovementTypeList* types = GetMovementTypeList();
    return types ? types->GetByKind(TactUnit::MovementTypeIdFor(moveStance, standStance)) : nullptr;
}

void CAttackResolution::Reset()
{
    outcomes.clear();
    aimedTarget = SAttackTarget{};
    actualTarget = SAttackTarget{};
    source = SAttackSource{};
    effectHandle = -1;
    pellets = false;
}

void PrepareAttackAtPoint(CAttackResolution& attack, const SAttackSource& source, const SImpactPoint& impact,
                          bool actual)
{
    // Reset also clears attack.source, so `source` must not be a reference to that same field.
    attack.Reset();
    attack.source = source;
    attack.aimedTarget.kind = SAttackTarget::kPoint;
    attack.aimedTarget.point = impact.point;
    attack.aimedTarget.normal = impact.normal;
    attack.aimedTarget.material = impact.material;
    SShotRequest request;
    // The request points into the attack itself, so aimedTarget must not be changed until
    // FillOutcomes is done.
    request.aimPoint = &attack.aimedTarget.point;
    FillOutcomes(attack, request, actual);
}

void PrepareAttackOnUnit(CAttackResolution& attack, const SAttackSource& source, const SUnitTarget& target, bool actual)
{
    using namespace attackmath;
    const attackmath::SAttack parts = AttackOf(source.attackerId, source.itemId);
    // Without a mode the attack goes on as a plain unit attack, and its outcomes get no damage or
    // effects.
    const int kind = parts.mode ? parts.mode->attackKind : kAttackNotLoaded;
    // For these kinds the aim is recorded as a point, and the unit and body part only help to
    // choose it. Without an attacker the impact stays at kUnsetPoint.
    if (kind == kAttackRangedArea || kind == kAttackArea) {
        SImpactPoint impact;
        if (parts.attacker)
            impact.point =
                parts.attacker->GetAreaLauncherAimPoint(UnitById(target.unitId), parts.item, source.GetPoint(),
                                                        source.tick, target.sniperTargetId, target.sniperTargetItemId);
        PrepareAttackAtPoint(attack, source, impact, actual);
        return;
    }
    attack.Reset();
    attack.source = source;
    attack.aimedTarget.kind = SAttackTarget::kUnit;
    attack.aimedTarget.unitId = target.unitId;
    attack.aimedTarget.sniperTargetId = target.sniperTargetId;
    attack.aimedTarget.sniperTargetItemId = target.sniperTargetItemId;
    SShotRequest request;
    request.targetUnitId = target.unitId;
    request.sniperTargetId = target.sniperTargetId;
    request.sniperTargetItemId = target.sniperTargetItemId;
    FillOutcomes(attack, request, actual);
}

void ComputeUnitOutcome(const SAttackSource& source, SUnitOutcome& outcome)
{
    using namespace attackmath;
    const attackmath::SAttack parts = AttackOf(source.attackerId, source.itemId);
    const TactUnit* unit = UnitById(outcome.unitId);
    CVYXUnit* attacker = parts.attacker ? parts.attacker->GetVYXUnit() : nullptr;
    CVYXUnit* record = unit ? unit->GetVYXUnit() : nullptr;
    // Leaving here keeps the chances already stored and leaves damage at 0 with both effect lists
    // empty.
    if (!parts.mode || !attacker || !record || !unit->GetParams()) return;
    const SubWAM& mode = *parts.mode;
    const float base = attacker->GetCombatValues().GetStrengthWithSkill(&mode);
    float crit = criticalDmgCoef * base;
    float damage = base;
    // RollEach hits with pellets by a threshold instead of a roll, so the chance is worked into
    // the damage here. A base of 40 at chance 0.5 becomes 20.
    if (mode.pellets) {
        // The share of the pellets expected to hit.
        damage = base * outcome.chance;
        crit *= outcome.criticalChance;
    }
    if (!mode.radius && record->GetRace()) {
        const float factor =
            CUnitModifiers::At(attacker->GetEffectMng().GetModifiers().enemyRace, record->GetRace()->index);
        // A modifier that is not set must not be multiplied in; the damage then stays as it is.
        if (CUnitModifiers::IsSet(factor)) damage *= factor;
    }
    // With k = 0.5, damage 40 becomes 20 while healing -40 becomes -80. A k of 0 is used as it is,
    // which avoids dividing by zero. The sign of `damage` picks the factor for `crit` too.
    const float k = unit->IsInPlayerSquad() ? DmgModFromEnemy : DmgModToEnemy;
    // Healing is divided by the side factor, so a factor that softens damage strengthens healing.
    const float w = damage < 0.0f && k != 0.0f ? 1.0f / k : k;
    damage *= w;
    crit *= w;
    outcome.damage = damage;

    const CDmgTypeList* types = GetDmgTypeList();
    const SubDmgtype* type = types ? types->GetItem(mode.dmgtypeindex) : nullptr;
    const bool organic = record->IsOrganic();
    // A healing kind that does not suit the unit adds no health entries. The timed effects below
    // still follow, because p and q then stay at 1.
    const bool health = type && type->kind != kDamageNone && !(type->kind == kOrganicHeal && !organic) &&
                        !(type->kind == kInorganicHeal && organic);
    const bool stunOnly = outcome.hitEffectType == kHitStunDamage;
    float p = 1.0f, q = 1.0f;
    if (health) {
        const float r = record->GetCombatValues().GetProtection(type->index);
        // Each call makes its own three draws, so the normal and critical amounts vary
        // independently. Swapping the calls would change which draws each one gets.
        const float normal = AddHealthEffects(*type, record->GetHealth(), outcome.effects, damage, r, stunOnly);
        const float critical = AddHealthEffects(*type, record->GetHealth(), outcome.criticalEffects, crit, r, stunOnly);
        const float strength = static_cast<float>(mode.strength);
        // The timed effect's probability follows the share of the strength that got through:
        // strength 40 and total 20 give p = 0.5, and with effectprobability 0.6 the entry gets
        // 0.3. Negative strength with a negative total still gives a positive share. At strength 0
        // the resistance decides: r = 0.25 gives 0.75.
        p = strength != 0.0f ? normal / strength : 1.0f - r;
        q = strength != 0.0f ? critical / strength : 1.0f - r;
    }
    AddTimedEffect(outcome.effects, mode.timeeffectIndex, p * mode.effectprobability);
    AddTimedEffect(outcome.criticalEffects, mode.timeeffectIndex, q * mode.effectprobability);
    // The body part's effect uses p or q directly, without the weapon's effectprobability.
    if (outcome.extraEffect != -1) {
        AddTimedEffect(outcome.effects, outcome.extraEffect, p);
        AddTimedEffect(outcome.criticalEffects, outcome.extraEffect, q);
    }
}

float AddHealthEffects(const SubDmgtype& type, const CUnitHealth& health, std::vector<SAttackEffect>& list, float x,
                       float r, bool stunOnly)
{
    const float s = type.strengthdispersion;
    float temp = TactRandomSpread(x * type.dmgtemp, s, r);
    float perm = TactRandomSpread(x * type.dmgperm, s, r);
    float stun = TactRandomSpread(x * type.dmgstun, s, r);
    // The total is taken before the limits below. Healing of -30 on a unit with 12 damage is cut
    // to -12 in the entry but still counts as -30 in the total, so the caller's p does not depend
    // on how hurt the unit is.
    const float total = stun + perm + temp;
    // Healing cannot take away more damage than the unit has.
    auto limit = [&health](float& value, int kind) {
        // Each kind is limited by its own damage: spare temporary healing does not carry over to
        // permanent or stun damage.
        const float present = static_cast<float>(health.GetDamage(kind));
        if (value < 0.0f && -value > present) value = -present;
    };
    limit(temp, CUnitHealth::kTemporary);
    limit(perm, CUnitHealth::kPermanent);
    limit(stun, CUnitHealth::kStun);
    // A stun hit books all three limited amounts as stun: 10 temporary, 5 permanent and 3 stun
    // become one entry of 18.
    if (stunOnly) {
        list.push_back({SAttackEffect::kStun, 1.0f, stun + perm + temp, -1, false});
    } else {
        list.push_back({SAttackEffect::kTemporary, 1.0f, temp, -1, false});
        list.push_back({SAttackEffect::kPermanent, 1.0f, perm, -1, false});
        list.push_back({SAttackEffect::kStun, 1.0f, stun, -1, false});
    }
    // The summary is appended even when the sum is 0. ApplyEffect reports no amount for it, so the
    // damage is not counted twice in the statistics.
    list.push_back({SAttackEffect::kHealthSummary, 1.0f, stun + perm + temp, -1, false});
    return total;
}

void AddTimedEffect(std::vector<SAttackEffect>& list, int32_t effectIndex, float probability)
{
    // The list starts empty for each call, so it guards against loops within one effect, not
    // against adding the same effect in two calls.
    std::vector<int32_t> visited;
    AppendTimedEffect(list, effectIndex, probability, visited);
}

bool IsExclusiveAttack(const CAttackResolution& attack)
{
    using namespace attackmath;
    const attackmath::SAttack parts = AttackOf(attack.source.attackerId, attack.source.itemId);
    // This choice decides how RollHits draws: true means one shot shared among all outcomes, false
    // means each unit is decided separately. A missing mode gives false.
    return parts.mode && !parts.mode->pellets &&
           (parts.mode->attackKind == kAttackRanged || parts.mode->attackKind == kAttackCloseCombat);
}

void ExecuteAttack(CAttackResolution& attack, bool effects, bool log)
{
    using namespace attackmath;
    // The roll already changes health and statistics, so the log and the reactions below work with
    // the units as the hit left them.
    const bool hit = RollHits(attack);
    if (log) LogAttack(attack, hit);
    if (hit) ApplyHitReactions(attack);
    const attackmath::SAttack parts = AttackOf(attack.source.attackerId, attack.source.itemId);
    // This step does not depend on `hit`: the item is used on a miss as well.
    if (parts.item && TactGame::Exists() && TactGame::GetAutonomWeaponMng())
        TactGame::GetAutonomWeaponMng()->UseDeviceOnWeapons(parts.item, attack.source.attackerId,
                                                            attack.source.GetPoint(), attack.aimedTarget.point);
    // Set before the last two steps, which then start from the aimed target. During the log and
    // the reactions it still has the value it had before this call.
    attack.actualTarget = attack.aimedTarget;
    ApplyEnvironmentEffects(attack, hit);
    if (effects) PlayAttackEffects(attack, hit);
}
