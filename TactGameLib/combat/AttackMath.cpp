/*
 * Turns an attack request into a list of units with their chances to be hit, normally and
 * critically. BuildShotList picks the builder from the weapon's current mode. The ranged and the
 * close builder follow the same path: a contest of skills and the visible size of the target are
 * raised to tuned exponents, Logistic turns the result into a chance, and the critical chance is
 * capped by it. A ranged shot then looks for bystanders near the line of fire, whose share depends
 * on the target's final chance, so the target has to be finished first. Results travel through the
 * caller's list alone.
 */
#include "TactGameLib/combat/AttackMath.h"

#include <cmath>

#include "TactGameLib/combat/AttackMathCommon.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitParams.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/UnitRecords.h"
#include "VyxLib/database/WeaponAmmo.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

// X / (X + V), 1 when X + V is 0: how well an attacker of moving-target
// skill X follows a target moving at V.
float MovingFactor(float skill, float speed) { return skill + speed == 0.0f ? 1.0f : skill / (skill + speed); }

// The chance that bystander `by` takes a shot meant for `target` at aim
// point `aim` (distance `d` from the origin), given the target's chance to
// be hit; false when the bystander is out of the line of fire.
bool BystanderChance(const SShotRequest& request, const TactUnit& by, const jrx::SVec3& aim, float d, float range,
                     float attackSkill, float targetChance, float& out)
{
    using namespace attackmath;
    const jrx::SVec3& origin = *request.origin;
    const jrx::SVec3 offset = by.GetPosition() - origin;
    const float length = attackmath::Length(offset);
    // The zero test must come first, since the lines below divide by this length.
    if (length == 0.0f || length > range || AngleDegrees(offset, aim - origin) > FriendlyFireAngle) return false;
    // Scales the bystander to the size it would cover at distance d: 0.5 m seen at 500 units
    // counts as 1 m when d is 1000.
    const float size = FullyExposedSize(by, request.attackerId, request.tick, origin, false, -1, -1) * d / length;
    // The bystander's direction followed out to distance d, so that `miss` measures how far the
    // shot must stray sideways to go that way.
    const jrx::SVec3 atTargetDistance = origin + offset * (d / length);
    const float miss = attackmath::Distance(aim, atTargetDistance);
    // Written as a negation so that a NaN is turned away as well as 0.
    if (!(miss > 0.0f)) return false;
    const attackmath::SAttack attack = AttackOf(request.attackerId, request.itemId);
    const float contest = std::pow(SkillOf(by, attack.mode->defenseSkillIndex), GunSkillContestExp);
    // The contest is a divisor in `hit` below.
    if (contest == 0.0f) return false;
    const float moving = std::pow(MovingFactor(attackSkill, by.GetParams()->currentSpeed), GunTargetMovingExp);
    const float weighted = FriendlyFireWeight != 0.0f ? miss / FriendlyFireWeight : miss;
    // The formula of BuildRangedShots without the attacker's skill: the chance that belongs to a
    // given ratio of size to distance.
    auto hit = [&](float ratio, float& p) {
        const float e = std::pow(ratio * GunSizeAndDistanceNormalizer, GunDistanceAndSizeExp) * moving / contest;
        return Logistic(std::pow(e, GunChanceToHitExp), p);
    };
    float inner = 0.0f;
    float outer = 0.0f;
    // The chances at the near and the far edge of the bystander; their difference is the band it
    // fills. The miss is in world units and the size in metres, hence the 0.01. With weighted 100,
    // size 0.5 and d 1000 the ratios are 0.1 and 0.15.
    if (!hit(weighted / d, inner) || !hit((weighted * 0.01f + size) / (d * 0.01f), outer)) return false;
    // Counts only as far as the target is not hit: edges of 0.3 and 0.5 with a target chance of
    // 0.75 leave 0.2 * 0.25 = 0.05.
    out = (outer - inner) * (1.0f - targetChance);
    return std::isfinite(out) && out > 0.01f;
}

// The bystander's own modifier, so 2 halves its risk. An unset or zero value becomes 1 to keep the
// division in BuildRangedShots defined. It is applied after the 0.01 cut-off of BystanderChance,
// so a smaller chance can still enter the list.
float FriendlyFireDivisor(const TactUnit& unit)
{
    const CVYXUnit* record = unit.GetVYXUnit();
    const float divisor = record ? record->GetEffectMng().GetModifiers().friendlyFire : CUnitModifiers::kUnset;
    return CUnitModifiers::IsSet(divisor) && divisor != 0.0f ? divisor : 1.0f;
}

}  // namespace

void BuildShotList(const SShotRequest& request, ShotList& out, bool actual)
{
    using namespace attackmath;
    // Cleared before the item is checked, so a failed request cannot leave the results of an
    // earlier one behind.
    out.clear();
    const CItem* item = WeaponItem(request.itemId);
    if (!item) return;
    switch (item->weapon.GetCurrentModeKind()) {
    case kAttackRanged: BuildRangedShots(request, out); break;
    case kAttackRangedArea:
        actual ? BuildRangedAreaShotsAtImpact(request, out) : BuildRangedAreaShotsExpected(request, out);
        break;
    case kAttackCloseCombat: BuildCloseShots(request, out, actual); break;
    case kAttackArea:
        actual ? BuildCloseAreaShotsAtAim(request, out) : BuildCloseAreaShotsExpected(request, out);
        break;
    default: break;
    }
}

void BuildRangedShots(const SShotRequest& request, ShotList& out)
{
    using namespace attackmath;
    out.clear();
    const attackmath::SAttack attack = AttackOf(request.attackerId, request.itemId);
    const TactUnit* target = UnitById(request.targetUnitId);
    if (!attack.attacker || !attack.mode || !attack.mode->ranged || !request.origin || !TakesPart(target)) return;
    const TactUnit& attacker = *attack.attacker;
    const SubWAM& mode = *attack.mode;
    const jrx::SVec3& origin = *request.origin;
    const jrx::SVec3 aim = attacker.GetAreaLauncherAimPoint(target, attack.item, origin, request.tick,
                                                            request.sniperTargetId, request.sniperTargetItemId);
    const float range = RangeBetween(attacker, mode, origin, aim);
    float dodge = SkillOf(*target, mode.defenseSkillIndex);
    // A target without the defence skill is still a valid one here, whereas BuildCloseShots gives
    // an empty list for it.
    if (dodge == 0.0f) dodge = 1.0f;
    const float skill = SkillOf(attacker, mode.attackSkillIndex) * AccuracyModOf(request.movementType) *
                        AccuracyOf(attacker, *attack.item, mode) / dodge;
    // Measured from the end of the outstretched hand; the constant is in metres, d in world units.
    // A target within arm's reach counts as 1 unit away, which keeps the ratio finite.
    float d = attackmath::Distance(origin, aim) - GunmanHandLength * 100.0f;
    if (d <= 0.0f) d = 1.0f;
    // A weapon that shoots through walls ignores cover, so the exposure test is skipped.
    const float size = mode.ranged->isthroughwall
                           ? PlainSize(*target, request.sniperTargetId, request.sniperTargetItemId)
                           : FullyExposedSize(*target, request.attackerId, request.tick, origin, false,
                                              request.sniperTargetId, request.sniperTargetItemId);
    const float ratio = size / (d * 0.01f) * GunSizeAndDistanceNormalizer;
    const float movingSkill = AttackMovingTargetOf(attacker);
    // With skill 3 a target moving at 1 gives 0.75; one that stands still gives 1.
    const float moving = MovingFactor(movingSkill, target->GetParams()->currentSpeed);
    const float e = std::pow(skill, GunSkillContestExp) * std::pow(moving, GunTargetMovingExp) *
                    std::pow(ratio, GunDistanceAndSizeExp);
    float chance = 0.0f;
    float critical = 0.0f;
    Logistic(std::pow(e, GunChanceToHitExp), chance);
    // Both factors carry the same exponent, so this equals a hit on a target whose size is
    // multiplied by GunCriticalHit.
    Logistic(std::pow(std::pow(GunCriticalHit, GunDistanceAndSizeExp) * e, GunChanceToHitExp), critical);
    // Past the threshold both chances fall in a straight line to 0 at full range. With a range of
    // 1000 and a threshold of 600, d = 800 gives 1 - 200 / 400 = 0.5. Beyond the range the penalty
    // is negative and the clamp below makes it 0. The second test prevents a division by zero.
    const float threshold = RangePenaltyTreshold * range;
    if (d > threshold && range != threshold) {
        const float penalty = 1.0f - (d - threshold) / (range - threshold);
        chance *= penalty;
        critical *= penalty;
    }
    chance = Clamp01(chance);
    critical = Clamp01(critical);
    CapCriticalChance(&attacker, target, chance, critical);
    // The target is appended ahead of the bystanders. The loop below skips it, so it is not listed
    // twice.
    Append(out, chance, critical, true, target->id);
    if (mode.ranged->isthroughwall) return;
    for (const std::unique_ptr<TactUnit>& by : TactGame::GetUnitMng()->GetUnits()) {
        if (by.get() == &attacker || by.get() == target || !TakesPart(by.get())) continue;
        float stray = 0.0f;
        // A stray shot is never critical. The chance passed in is the final one, after penalty and
        // clamp.
        if (BystanderChance(request, *by, aim, d, range, movingSkill, chance, stray))
            Append(out, stray / FriendlyFireDivisor(*by), 0.0f, false, by->id);
    }
}

void BuildCloseShots(const SShotRequest& request, ShotList& out, bool actual)
{
    using namespace attackmath;
    out.clear();
    const attackmath::SAttack attack = AttackOf(request.attackerId, request.itemId);
    const TactUnit* target = UnitById(request.targetUnitId);
    if (!attack.attacker || !attack.mode || !attack.mode->closeCombat || !request.origin || !target || !target->placed)
        return;
    const SubWAM& mode = *attack.mode;
    const float dodge = SkillOf(*target, mode.defenseSkillIndex);
    if (dodge == 0.0f) return;
    const float contest =
        AccuracyOf(*attack.attacker, *attack.item, mode) * SkillOf(*attack.attacker, mode.attackSkillIndex) / dodge;
    // The attack itself takes cover into account; a forecast uses the plain size and can therefore
    // differ from it.
    const float size = actual ? CoverExposedSize(*target, request.attackerId, request.tick, *request.origin,
                                                 request.sniperTargetId, request.sniperTargetItemId)
                              : PlainSize(*target, request.sniperTargetId, request.sniperTargetItemId);
    const float v = std::pow(size, SwordSizeExp) * contest;
    float chance = 0.0f;
    // An unusable result leaves the list empty here, while the ranged builder still appends its
    // target.
    if (!Logistic(std::pow(v, SwordChanceToHitExp), chance)) return;
    float critical = 0.0f;
    Logistic(std::pow(std::pow(SwordCriticalHit, SwordSizeExp) * v, SwordChanceToHitExp), critical);
    chance = Clamp01(chance);
    critical = Clamp01(critical);
    CapCriticalChance(attack.attacker, target, chance, critical);
    Append(out, chance, critical, true, target->id);
}

// Call it once `chance` is final, because the cap compares with it. The race factor goes first: a
// critical chance of 0.3 with factor 2 becomes 0.6 and is then cut to a chance of 0.5. Without
// both unit records and a race only the cap applies.
void CapCriticalChance(const TactUnit* attacker, const TactUnit* target, float chance, float& critical)
{
    using namespace attackmath;
    const CVYXUnit* record = attacker ? attacker->GetVYXUnit() : nullptr;
    const CVYXUnit* victim = target ? target->GetVYXUnit() : nullptr;
    if (record && victim && victim->GetRace()) {
        const float factor =
            CUnitModifiers::At(record->GetEffectMng().GetModifiers().enemyRace, victim->GetRace()->index);
        if (CUnitModifiers::IsSet(factor)) critical *= factor;
    }
    critical = std::min(critical, chance);
}
