// The two area kinds of the attack mathematics (explosions around an impact
// point, cones from the attacker) and the dispersion draws of both.
#include <cmath>

#include "TactGameLib/combat/AttackMath.h"
#include "TactGameLib/combat/AttackMathCommon.h"
#include "TactGameLib/combat/GaussIntegrals.h"
#include "TactGameLib/combat/TactRandom.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/WorldUnits.h"
#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/WeaponAmmo.h"
#include "VyxLib/items/Item.h"

namespace {

// The cone's line to an autonomous weapon starts and ends this high above the points.
constexpr float kConeLineLift = 5.0f;

// A cone needs both the close-combat part and a radius record; the callers read mode->radius
// without a further check once this is true.
bool IsConeMode(const SubWAM* mode) { return mode && mode->closeCombat && mode->radius; }

// The aim point of an area attack: on the named target when it exists, else the request's point.
bool AimPointOf(const SShotRequest& request, const attackmath::SAttack& attack, jrx::SVec3& aim)
{
    using namespace attackmath;
    // A target that exists wins over the request's own point. This branch dereferences
    // request.origin and attack.attacker, so callers must check both before they call.
    if (const TactUnit* target = UnitById(request.targetUnitId)) {
        aim = attack.attacker->GetAreaLauncherAimPoint(target, attack.item, *request.origin, request.tick,
                                                       request.sniperTargetId, request.sniperTargetItemId);
        return true;
    }
    if (!request.aimPoint) return false;
    aim = *request.aimPoint;
    return true;
}

// The size of `unit` an explosion at `point` sees, the attacker counting as
// an obstacle; the plain size for weapons that act through walls.
float ExplosionSize(const SShotRequest& request, const Radiusweapon& radius, const TactUnit& unit,
                    const jrx::SVec3& point)
{
    using namespace attackmath;
    return radius.isthroughwall ? PlainSize(unit, -1, -1)
                                : FullyExposedSize(unit, request.attackerId, request.tick, point, true, -1, -1);
}

// The chance of a fragment explosion `distance` away (radius r world units) to hit `unit`; false to skip it.
bool FragmentChance(const SShotRequest& request, const attackmath::SAttack& attack, const TactUnit& unit,
                    const jrx::SVec3& impact, float distance, float& chance)
{
    using namespace attackmath;
    // Works out the fragment hit chance from size, distance and dodge. Size and closeness raise
    // the base, dodge lowers it, and Logistic turns the result into a chance. The caller must rule
    // out a distance of zero, because the formula divides by it.
    const Radiusweapon& radius = *attack.mode->radius;
    const float r = radius.radius * kMetres;
    // Fragments reach past the nominal radius, but no further than twice it.
    if (distance > 2.0f * r) return false;
    const float dodge = SkillOf(unit, attack.mode->defenseSkillIndex);
    // A dodge of zero gives size zero, so the unit is skipped before 1 / dodge is computed.
    const float size = dodge == 0.0f ? 0.0f : ExplosionSize(request, radius, unit, impact);
    if (size == 0.0f) return false;
    // At distance r the ratio r / distance is 1 and only the size counts; at 2r the size term is
    // halved before the exponent is applied.
    const float b = std::pow(std::pow(size, GrenadeSizeDowngrader) / distance * r, GrenadeDistanceAndSizeExp);
    const float g = std::pow(1.0f / dodge, GrenadeDodgeExp);
    return Logistic(std::pow(b * g, GrenadeChanceToHitExp), chance) && Clamp01(chance) > 0.01f;
}

// (m x accuracy)^exponent x skill of the attacker with the item.
float AimingQuality(const TactUnit& attacker, const CItem& item, const SubWAM& mode, const SubMovementtype* type,
                    float exponent)
{
    using namespace attackmath;
    // Only the accuracy product is raised to the exponent; the attack skill multiplies the result
    // linearly. A result of zero is possible, and callers test for it before dividing.
    return std::pow(AccuracyModOf(type) * AccuracyOf(attacker, item, mode), exponent) *
           SkillOf(attacker, mode.attackSkillIndex);
}

void AppendArea(ShotList& out, const SShotRequest& request, const TactUnit& unit, float chance)
{
    using namespace attackmath;
    // The critical chance is a fixed share of the hit chance: 0.5 with a GunCriticalHit of 0.2
    // gives 0.1. The flag marks the unit that the request named as its target.
    Append(out, chance, chance * GunCriticalHit, unit.id == request.targetUnitId, unit.id);
}

}  // namespace

// Lists the units caught by an explosion whose impact point is already known, so no dispersion
// enters here. Missing data leaves the list empty, since it is cleared first.
void BuildRangedAreaShotsAtImpact(const SShotRequest& request, ShotList& out)
{
    using namespace attackmath;
    out.clear();
    const attackmath::SAttack attack = AttackOf(request.attackerId, request.itemId);
    if (!request.aimPoint || !attack.mode || !attack.mode->ranged || !attack.mode->radius) return;
    const Radiusweapon& radius = *attack.mode->radius;
    const float r = radius.radius * kMetres;
    const jrx::SVec3& impact = *request.aimPoint;
    // The attacker is not singled out here, so it can be caught by its own explosion.
    for (const std::unique_ptr<TactUnit>& unit : TactGame::GetUnitMng()->GetUnits()) {
        if (!TakesPart(unit.get())) continue;
        const float distance = attackmath::Distance(impact, unit->GetPosition());
        // Stays 1 for explosions without fragments: these are all or nothing, and a unit beyond r
        // or wholly hidden is skipped.
        float chance = 1.0f;
        // This case has to come before FragmentChance, which divides by the distance.
        if (distance == 0.0f) {
            // An explosion right on a unit always hits it.
        } else if (radius.isfragment) {
            if (!FragmentChance(request, attack, *unit, impact, distance, chance)) continue;
        } else if (distance > r || (!radius.isthroughwall && ExplosionSize(request, radius, *unit, impact) == 0.0f)) {
            continue;
        }
        AppendArea(out, request, *unit, chance);
    }
}

// Estimates the chances before the shot is made. The impact is treated as spread around the aim
// point by a Gaussian of width sigma, and a unit's chance is the part of that spread falling
// within its reach. Size and dodge widen or narrow the reach instead of giving a chance directly.
void BuildRangedAreaShotsExpected(const SShotRequest& request, ShotList& out)
{
    using namespace attackmath;
    out.clear();
    const attackmath::SAttack attack = AttackOf(request.attackerId, request.itemId);
    if (!attack.attacker || !request.origin || !attack.mode || !attack.mode->ranged || !attack.mode->radius) return;
    jrx::SVec3 aim;
    if (!AimPointOf(request, attack, aim)) return;
    const Radiusweapon& radius = *attack.mode->radius;
    const float r = radius.radius * kMetres;
    const float quality =
        AimingQuality(*attack.attacker, *attack.item, *attack.mode, request.movementType, GrenadeAccuracyExp);
    if (quality == 0.0f) return;
    // Sigma grows linearly with the throwing distance and shrinks with quality: twice the distance
    // doubles it, twice the quality halves it.
    const float sigma = attackmath::Distance(aim, *request.origin) / quality * grenadeDeviation;
    // Both values are divisors further down, and a sigma that is not finite would spoil every
    // chance.
    if (GrenadeChanceToHitExp == 0.0f || sigma == 0.0f || !std::isfinite(sigma)) return;
    for (const std::unique_ptr<TactUnit>& unit : TactGame::GetUnitMng()->GetUnits()) {
        if (!TakesPart(unit.get())) continue;
        const float distance = attackmath::Distance(unit->GetPosition(), aim);
        if (distance > 2.0f * r) continue;
        const float size = ExplosionSize(request, radius, *unit, aim);
        const float g = std::pow(SkillOf(*unit, attack.mode->defenseSkillIndex), GrenadeDodgeExp);
        if (size == 0.0f || g == 0.0f) continue;
        const float k = std::pow(size, GrenadeSizeDowngrader * GrenadeDistanceAndSizeExp) / g;
        // A negative base with a fractional exponent would make the next power NaN.
        if (k < 0.0f) continue;
        // The unit's effective radius: k = 1 leaves it at r, a larger k widens it when
        // GrenadeChanceToHitExp is positive.
        const float reach = std::pow(k, 1.0f / GrenadeChanceToHitExp) * r;
        // Dividing by sigma times kSqrtTwoPi turns the Gaussian integral into a share of the
        // whole.
        const float chance = GaussIntegralCentred(reach, distance, sigma) / (sigma * kSqrtTwoPi);
        if (Clamp01(chance) > 0.01f) AppendArea(out, request, *unit, chance);
    }
}

// Chance that a cone from `origin` towards `aim` hits one target, 0 for anything that does not
// qualify. Fragment cones give a graded chance, the others 0 or 1. The caller chooses the largest
// angle off the axis, which lets the expected and the actual calculation share this test.
float CloseAreaHitChance(const TactUnit* attacker, const jrx::SVec3& origin, const jrx::SVec3& aim,
                         const TactUnit* target, const CItem* item, float largestAngle, int32_t tick)
{
    using namespace attackmath;
    const SubWAM* mode = item && item->IsWeapon() ? item->weapon.GetCurrentMode() : nullptr;
    if (!attacker || !TakesPart(target) || !IsConeMode(mode)) return 0.0f;
    const Radiusweapon& radius = *mode->radius;
    // The attacker is spared by its own cone unless the weapon also hits its epicentre.
    if (attacker == target && !radius.isepicenterhit) return 0.0f;
    const float r = radius.radius * kMetres;
    const jrx::SVec3 position = target->GetPosition();
    const float angle = AngleDegrees(aim - origin, position - origin);
    // Measured to the near side of the body, so a large target is reached from further away than a
    // small one. The result can be negative when the origin lies within that size.
    const float d = attackmath::Distance(origin, position) - PlainSize(*target, -1, -1) * kMetres;
    // Twice the radius is only the outer bound; cones without fragments are held to the single
    // radius further down.
    if (2.0f * r < d || angle > largestAngle) return 0.0f;
    if (radius.isfragment) {
        float dodge = SkillOf(*target, mode->defenseSkillIndex);
        // Here a dodge of zero counts as 1 and has no effect on the formula, whereas the fragment
        // explosion skips such a unit.
        if (dodge == 0.0f) dodge = 1.0f;
        const float size = radius.isthroughwall ? PlainSize(*target, -1, -1)
                                                : FullyExposedSize(*target, attacker->id, tick, origin, false, -1, -1);
        float s = std::pow(size, FlamethrowerSizeDowngrader);
        // The factor 0.01 brings d to the unit of radius.radius. With radius 6 and d = 300 the
        // size term is divided by 3, then multiplied by 6, and so doubles. At d = 0 the division
        // is left out.
        if (d != 0.0f) s /= d * 0.01f;
        const float x = std::pow(s * radius.radius, FlamethrowerDistanceAndSizeExp);
        const float z = std::pow(x * std::pow(1.0f / dodge, FlamethrowerDodgeExp), FlamethrowerChanceToHitExp);
        float chance = 0.0f;
        Logistic(z, chance);
        return Clamp01(chance);
    }
    // For a scanner the target's visibility scales the reach: with r = 1000 and a coefficient of
    // 0.5 it is found only closer than 500.
    const float visibility = radius.isscanner ? target->GetVisMng()->GetShiningCoef(radius.visibilityTypeIndex) : 1.0f;
    const bool inside = radius.isscanner ? visibility * r > d : d < r;
    if (!inside) return 0.0f;
    if (radius.isthroughwall) return 1.0f;
    // Any exposed part is enough for a full hit; the exposed size does not grade the chance.
    return CoverExposedSize(*target, attacker->id, tick, origin, -1, -1) > 0.0f ? 1.0f : 0.0f;
}

// The same cone test for an autonomous weapon, which is a point without size or dodge. The answer
// is 1 or 0, with the caller supplying the visibility used by scanners.
int IsInCloseAreaCone(const TactUnit* attacker, const jrx::SVec3& origin, const jrx::SVec3& aim,
                      const jrx::SVec3& weaponPosition, float visibility, const CItem* item)
{
    using namespace attackmath;
    const SubWAM* mode = item && item->IsWeapon() ? item->weapon.GetCurrentMode() : nullptr;
    if (!attacker || !IsConeMode(mode)) return 0;
    const Radiusweapon& radius = *mode->radius;
    const float r = radius.radius * kMetres;
    const float e = attackmath::Distance(origin, weaponPosition);
    // radius.angle is the full opening, so a cone of 60 accepts up to 30 degrees off its axis.
    if (2.0f * r < e || AngleDegrees(aim - origin, weaponPosition - origin) > static_cast<float>(radius.angle) * 0.5f)
        return 0;
    // Other weapons ignore the visibility argument.
    const float reach = radius.isscanner ? r * visibility : r;
    if (!(e < reach)) return 0;
    if (radius.isthroughwall) return 1;
    const TactScene* scene = TactGame::Exists() ? TactGame::GetTactScene() : nullptr;
    const jrx::SVec3 lift{0.0f, 0.0f, kConeLineLift};
    jrx::SVec3 hit;
    int node = -1;
    // A blocked line means the weapon is shielded. Without a scene nothing can block it, and it
    // counts as hit.
    return scene && scene->TestSegment(origin + lift, weaponPosition + lift, hit, node) ? 0 : 1;
}

// Lists the hits for a cone whose direction is settled, using exactly half the opening and no
// allowance for dispersion.
void BuildCloseAreaShotsAtAim(const SShotRequest& request, ShotList& out)
{
    using namespace attackmath;
    out.clear();
    const attackmath::SAttack attack = AttackOf(request.attackerId, request.itemId);
    if (!attack.attacker || !request.origin || !IsConeMode(attack.mode)) return;
    jrx::SVec3 aim;
    if (!AimPointOf(request, attack, aim)) return;
    const float half = static_cast<float>(attack.mode->radius->angle) * 0.5f;
    for (const std::unique_ptr<TactUnit>& unit : TactGame::GetUnitMng()->GetUnits()) {
        const float chance =
            CloseAreaHitChance(attack.attacker, *request.origin, aim, unit.get(), attack.item, half, request.tick);
        if (chance > 0.01f) AppendArea(out, request, *unit, chance);
    }
}

// Estimates a cone attack before its direction is drawn. Units are tested against a cone widened
// by the spread, then their chance is weighted by how likely the dispersed cone is to cover them.
void BuildCloseAreaShotsExpected(const SShotRequest& request, ShotList& out)
{
    using namespace attackmath;
    out.clear();
    const attackmath::SAttack attack = AttackOf(request.attackerId, request.itemId);
    if (!attack.attacker || !request.origin || !IsConeMode(attack.mode)) return;
    jrx::SVec3 aim;
    if (!AimPointOf(request, attack, aim)) return;
    const float quality =
        AimingQuality(*attack.attacker, *attack.item, *attack.mode, request.movementType, FlamethrowerAccuracyExp);
    // A quality of zero falls back to the unscaled deviation, avoiding the division.
    const float spread = quality != 0.0f ? FlamethrowerDeviation / quality : FlamethrowerDeviation;
    const float opening = static_cast<float>(attack.mode->radius->angle);
    const jrx::SVec3& origin = *request.origin;
    for (const std::unique_ptr<TactUnit>& unit : TactGame::GetUnitMng()->GetUnits()) {
        // An opening of 60 with a spread of 4 admits units up to 34 degrees off the axis, since
        // dispersion may turn the cone towards them.
        float chance = CloseAreaHitChance(attack.attacker, origin, aim, unit.get(), attack.item,
                                          opening * 0.5f + spread, request.tick);
        // Below one degree of spread the weighting is left out and the plain cone chance stands.
        if (chance > 0.0f && spread >= 1.0f) {
            const float off = AngleDegrees(aim - origin, unit->GetPosition() - origin);
            chance *= GaussIntegralWindow(opening, spread, off) / (spread * kSqrtTwoPi);
        }
        if (Clamp01(chance) > 0.01f) AppendArea(out, request, *unit, chance);
    }
}

// Draws how far a slow projectile lands from its aim point, in world units. Other weapons and
// missing data give 0. The base sigma matches the one in BuildRangedAreaShotsExpected; the extra
// growth at long range is added only here.
float RangedAreaDeviation(const TactUnit* attacker, const jrx::SVec3& from, const jrx::SVec3& to, int32_t itemId)
{
    using namespace attackmath;
    const CItem* item = WeaponItem(itemId);
    const SubWAM* mode = item ? item->weapon.GetCurrentMode() : nullptr;
    if (!attacker || !mode || !mode->ranged || !mode->ranged->slowProjectile) return 0.0f;
    const float quality = AimingQuality(*attacker, *item, *mode, attacker->GetMovementType(), GrenadeAccuracyExp);
    if (quality == 0.0f) return 0.0f;
    const float d = attackmath::Distance(to, from);
    float sigma = d / quality * grenadeDeviation;
    const float range = RangeBetween(*attacker, *mode, from, to);
    if (range == 0.0f) return 0.0f;
    // Ballistic and rocket projectiles begin to lose precision at different fractions of their
    // range.
    const float start =
        range * (mode->ranged->slowProjectile->isbalistic ? RangeBalisticTreshold : RangeRocketTreshold);
    if (d > start) {
        // The spread grows with the square of the way past the threshold,
        // reaching GrenadeFinalDeviation times its base at the full range.
        if (!(GrenadeFinalDeviation > 1.0f)) return 0.0f;
        // Example: range 1000, start 600 and a final deviation of 5 give e = 200. At d = 800, h is
        // 1 and sigma doubles; at d = 1000, h is 2 and sigma is five times its base.
        const float e = (range - start) / std::sqrt(GrenadeFinalDeviation - 1.0f);
        if (e == 0.0f) return 0.0f;
        const float h = (d - start) / e;
        sigma *= h * h + 1.0f;
    }
    // The draw is capped in proportion to the distance: a threshold of 0.2 allows at most 200 at d
    // = 1000. A NaN draw passes through std::min and is caught by the next line.
    const float draw = std::min(DispersionDraw(sigma), GrenadeDeviationTreshold * d);
    return std::isfinite(draw) && draw > 0.0f ? draw : 0.0f;
}

// Draws the cone's deviation as an angle in degrees, with the same spread that
// BuildCloseAreaShotsExpected uses for its estimate.
float CloseAreaDispersion(const TactUnit* attacker, int32_t itemId)
{
    using namespace attackmath;
    const CItem* item = WeaponItem(itemId);
    const SubWAM* mode = item ? item->weapon.GetCurrentMode() : nullptr;
    if (!attacker || !IsConeMode(mode)) return 0.0f;
    const float quality = AimingQuality(*attacker, *item, *mode, attacker->GetMovementType(), FlamethrowerAccuracyExp);
    return DispersionDraw(quality != 0.0f ? FlamethrowerDeviation / quality : FlamethrowerDeviation);
}
