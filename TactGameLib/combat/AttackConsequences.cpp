/*
 * Carries out what follows once an attack's hits are known: flinches, falls, speech, suit damage,
 * and harm to scene nodes, ground and autonomous weapons. ApplyHitReactions reads the health loss
 * from each outcome's applied effects, so these must be filled in before it runs.
 * ApplyEnvironmentEffects picks its work by attack kind and, for a missed ranged shot, has FlyMiss
 * write where the shot ended into the attack's actual target. AttackOrigin supplies the point from
 * which reactions and misses are directed.
 */
#include "TactGameLib/combat/AttackConsequences.h"

#include <cmath>

#include "TactGameLib/combat/AttackMathCommon.h"
#include "TactGameLib/combat/TactRandom.h"
#include "TactGameLib/game/BattleAccess.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/nodes/NodesInfoMng.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/ai/UnitAI.h"
#include "TactGameLib/units/TactUnitSounds.h"
#include "TactGameLib/units/GroundMng.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitParams.h"
#include "TactGameLib/units/UnitEffectDriver.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/options/LayerOptions.h"
#include "VyxLib//database/EffectRecords.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/ItemTableRecords.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/WeaponAmmo.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/random/StratRandom.h"
#include "VyxLib/texts/CommonTextLines.h"
#include "VyxLib/units/UnitHealth.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

constexpr float kFlinchStrength = 0.6f;
constexpr float kFallStrength = 1.0f;
constexpr float kHitSpeechChance = 1.0f;
constexpr float kHitAgainChance = 0.4f;
constexpr int32_t kNotificationSeconds = 10;
// The miss angle: 5 degrees at most, 2.5 of them drawn.
constexpr float kMissAngle = 0.08726639f;
constexpr float kMissSpread = 0.043633197f;
constexpr float kMissBackOff = 70.0f;

const SubDmgtype* DamageTypeOf(const SubWAM* mode)
{
    using namespace attackmath;
    const CDmgTypeList* types = GetDmgTypeList();
    return mode && types ? types->GetItem(mode->dmgtypeindex) : nullptr;
}

// The hit speech: kind 18 unless the unit said it within the window, then kind 3.
void SpeakHit(TactUnit& unit)
{
    const uint32_t now = TactGame::GetUnitMng()->GetTickCount();
    // A last time of 0 stands for never said. The unsigned subtraction stays correct even when the
    // tick count wraps round.
    const uint32_t last = static_cast<uint32_t>(unit.GetSounds()->GetLastTime(kSpeechHit));
    if (last == 0 || now - last > kHitSpeechWindowMs)
        unit.PlaySpeech(kSpeechHit, kHitSpeechChance, true, true);
    else
        unit.PlaySpeech(kSpeechHitAgain, kHitAgainChance, true, true);
}

// The player's unit is told it is attacked, at most once in 10 game seconds.
void NotifyAttacked(TactUnit& unit)
{
    const TactGame* game = TactGame::GetTactGame();
    if (!game || !unit.IsInPlayerSquad()) return;
    const float rate = game->baseTickRate;
    // A negative tick means never notified. At 20 ticks a second, 200 ticks are exactly 10 seconds
    // and still too early; 201 pass. With a rate of 0 only the first notice is given.
    const bool due = unit.lastAttackNotificationTick < 0 ||
                     (rate > 0.0f && static_cast<float>(game->gameTick - unit.lastAttackNotificationTick) / rate >
                                         static_cast<float>(kNotificationSeconds));
    if (!due) return;
    unit.SetPendingReaction(TactUnit::EventSwitches(teUnitAttacked));
    // Stored only when a notice goes out, so attacks in between do not prolong the wait.
    unit.lastAttackNotificationTick = game->gameTick;
}

// Miss trajectory of a ranged shot: the direction turned by a small random
// angle, flown until the scene stops it.
void FlyMiss(CAttackResolution& attack, const attackmath::SAttack& parts)
{
    using namespace attackmath;
    TactUnit* attacker = BattleUnit(attack.source.attackerId);
    const CItem* weapon = attacker ? attacker->GetHandItem(attack.source.hand, 0) : nullptr;
    if (!weapon) return;
    const jrx::SVec3 from = AttackOrigin(attack);
    jrx::SVec3 aim = attack.aimedTarget.point;
    // Stays 0 for an attack on a point, which leaves only the random part of the miss angle.
    float size = 0.0f;
    if (attack.aimedTarget.kind == SAttackTarget::kUnit) {
        const TactUnit* target = UnitById(attack.aimedTarget.unitId);
        if (!target) return;
        aim =
            attacker->GetAreaLauncherAimPoint(target, weapon, attack.source.GetPoint(), attack.source.tick,
                                              attack.aimedTarget.sniperTargetId, attack.aimedTarget.sniperTargetItemId);
        size = PlainSize(*target, attack.aimedTarget.sniperTargetId, attack.aimedTarget.sniperTargetItemId);
    }
    const jrx::SVec3 line = aim - from;
    const float n = attackmath::Length(line);
    // The angle has to clear the target, so it grows with size and shrinks with distance. Size 1
    // at distance 1000 gives atan(0.7 / 20), about 2 degrees; at 200 it is already above the 5
    // degree cap.
    float angle = n != 0.0f ? std::fabs(std::atan(size * 0.7f / (n * 0.02f))) : kMissAngle;
    angle = std::fmin(angle + TactRandomUnit() * kMissSpread, kMissAngle);
    // The draw picks the side on which the shot passes.
    if (NRand(TactBattleRandom(), 2) == 0) angle = -angle;
    const float c = std::cos(angle), s = std::sin(angle);
    // Turns about the vertical axis only, so the shot keeps its slope and misses sideways.
    jrx::SVec3 direction{line.x * c - line.y * s, line.x * s + line.y * c, line.z};
    const float length = attackmath::Length(direction);
    // With the aim point on the origin there is no direction to normalise, and a fixed one is
    // used.
    direction = length > 0.0f ? direction * (1.0f / length) : jrx::SVec3{0.0f, 1.0f, 0.0f};
    // Starting behind the origin lets a surface right at the fire point stop the shot too.
    const jrx::SVec3 start = from - direction * kMissBackOff;
    const jrx::SVec3 end = from + direction * kMissFlight;
    // The far end is stored first, as the result for a shot that meets nothing; the early return
    // below relies on it.
    attack.actualTarget.kind = SAttackTarget::kPoint;
    attack.actualTarget.point = end;
    attack.actualTarget.normal = {0.0f, 0.0f, 1.0f};
    attack.actualTarget.material = 0;
    const TactScene* scene = TactGame::GetTactScene();
    SCollisionHit hit;
    // A hit the scene places off the segment is taken for none.
    if (!scene || !scene->SegmentTest(start, end, hit, 0) ||
        !(attackmath::Distance(hit.point, start) <= kMissFlight + kMissBackOff + 1.0f))
        return;
    attack.actualTarget.point = hit.point;
    attack.actualTarget.normal = direction * -1.0f;  // the scene answers no normal: the shot's own reversed
    attack.actualTarget.material = hit.surface;
    const SubDmgtype* type = DamageTypeOf(parts.mode);
    // An attacker without a strategic unit does no damage, while a missing damage type leaves the
    // strength unscaled.
    const float damage = attacker->GetVYXUnit() ? attacker->GetVYXUnit()->GetCombatValues().GetStrength(parts.mode) *
                                                      (type ? type->objectdamaging : 1.0f)
                                                : 0.0f;
    NodesInfoMng* nodes = TactGame::GetNodesInfoMng();
    if (damage > 0.0f && nodes) {
        jrx::SVec3 point;
        int nodeId = -1;
        // The segment test gave the point and surface; this second cast over the same line finds
        // the model node to be damaged.
        if (jrx::SceneNode* node = scene->RayCast(start, end, point, nodeId, {}, 0))
            nodes->DamageNode(nodes->NodeOfModel(node, false), texts::TruncatedInt(damage));
    }
}

}  // namespace

// Gives the amount of the first applied effect of `type`; later entries of that type are not
// added. `amount` stays untouched when none is found.
bool FindEffectAmount(const SUnitOutcome& outcome, int32_t type, float& amount)
{
    for (const SAttackEffect& entry : outcome.AppliedList()) {
        if (entry.type != type) continue;
        amount = entry.amount;
        return true;
    }
    return false;
}

// Chooses the point an attack comes from. The order matters: an explosion acts from its aimed
// point even when the attacker is known, and an autonomous weapon from its own place and not from
// its owner's hand.
jrx::SVec3 AttackOrigin(const CAttackResolution& attack)
{
    using namespace attackmath;
    const attackmath::SAttack parts = AttackOf(attack.source.attackerId, attack.source.itemId);
    if (parts.mode && parts.mode->attackKind == kAttackRangedArea) return attack.aimedTarget.point;
    if (parts.mode && parts.mode->autonom) return attack.source.GetPoint();
    if (!parts.attacker) return attack.source.GetPoint();
    // A weapon without a fire point (no model, or a model without the
    // helper) starts the attack at the attacker's head.
    jrx::SVec3 point = kUnsetPoint;
    if (parts.attacker->GetModel())
        parts.attacker->GetWeaponFirePoint(point, attack.source.hand, attack.source.roundIndex);
    // Only x is compared, so a fire point counts as found once x differs from the unset value.
    return point.x == kUnsetPoint.x ? parts.attacker->GetHeadPosition(0, 3) : point;
}

// Makes the units that lost health react: flinch and speak, or fall. It applies no damage itself,
// and outcomes without a positive health summary are passed over.
void ApplyHitReactions(CAttackResolution& attack)
{
    using namespace attackmath;
    const attackmath::SAttack parts = AttackOf(attack.source.attackerId, attack.source.itemId);
    const SubDmgtype* type = DamageTypeOf(parts.mode);
    TactUnit* attacker = BattleUnit(attack.source.attackerId);
    if (!parts.item || !type || !attacker) return;
    const TactGame* game = TactGame::GetTactGame();
    const jrx::SVec3 origin = AttackOrigin(attack);
    for (const SUnitOutcome& outcome : attack.outcomes) {
        float total = 0.0f;
        TactUnit* unit = outcome.isHit ? BattleUnit(outcome.unitId) : nullptr;
        if (!unit || !unit->GetVYXUnit() || !FindEffectAmount(outcome, SAttackEffect::kHealthSummary, total) ||
            !(total > 0.0f))
            continue;
        if (game->debugInfo.untouchable && unit->HasActiveUnitSquad()) continue;
        const float maximum = static_cast<float>(unit->GetVYXUnit()->GetHealth().GetMaximum());
        // The loss must exceed a threshold that rises with the unit's resistance and maximum
        // health and falls with stopping power. Resistance 1, stopping power 0.5, maximum 100 and
        // a probability constant of 0.3 give 60: a loss of 70 knocks down, 50 does not. Zero
        // stopping power is excluded before the division.
        const bool knocked =
            type->stoppingpower != 0.0f &&
            unit->GetParams()->fallResistance / type->stoppingpower * maximum * fallingProbabilityOnHit < total;
        // An unconscious unit cannot flinch, so it takes the fall branch whatever the stopping
        // power.
        if (outcome.hitEffectType != kHitFallBroken && !knocked && unit->IsConscious()) {
            unit->PlayHitFlinch(origin, kFlinchStrength);
            SpeakHit(*unit);
        } else {
            unit->GetFallMng()->RequestFall(origin, kFallStrength);
        }
        // The kill is reported after the fall has been requested.
        if (!unit->IsAlive()) TactGame::GetUnitMng()->OnKill(attacker, unit);
        NotifyAttacked(*unit);
    }
}

// Decides by a random draw whether the hit damages the unit's suit. The chance rises with the
// attack's strength and the damage type's effect on armour, and is divided by a factor for how the
// armour's rating compares with the mission's hostility.
void DamageSuit(const CAttackResolution& attack, TactUnit& unit)
{
    using namespace attackmath;
    const TactGame* game = TactGame::GetTactGame();
    const SubItemTemplate* armour = unit.GetArmourTemplate();
    const CEffectList* effects = GetEffectList();
    if (!game || !game->mission || !armour || !armour->armour || !effects) return;
    const attackmath::SAttack parts = AttackOf(attack.source.attackerId, attack.source.itemId);
    const SubDmgtype* type = DamageTypeOf(parts.mode);
    CVYXUnit* attacker = parts.attacker ? parts.attacker->GetVYXUnit() : nullptr;
    if (!type || !attacker) return;
    const float hostility = game->mission->GetEffectiveHostility();
    // Armour rated 3 in a mission of hostility 2 has exponent 2; with a base of 2 the chance is
    // divided by 4. Each further point of hostility halves that divisor.
    const float c = std::pow(HostilitySuitBase, static_cast<float>(armour->armour->maxhostility) + 1.0f - hostility);
    if (c == 0.0f || AverageStrength == 0.0f) return;
    const float d = attacker->GetCombatValues().GetStrength(parts.mode);
    // A negative strength would make the power below NaN for a fractional exponent.
    if (d < 0.0f) return;
    const float p = std::pow(d / AverageStrength, StrDowngraderForHostilityhost) / c * type->armourdamaging;
    // Written as a negation so that a NaN chance is rejected along with negative ones.
    if (!(p >= 0.0f) || TactRandomUnit() > p) return;
    const int repair = armour->armour->selfrepaircoef;
    // The effect's last argument is the reciprocal of the repair coefficient: 4 gives 0.25. Zero
    // counts as 1 to avoid the division.
    unit.GetEffectDriver()->ApplyEffect(effects->damagedSuitIndex, -1, 1.0f / static_cast<float>(repair ? repair : 1));
    if (unit.IsInPlayerSquad()) TactGame::GetTactGame()->LogUnitEvent("UNIT_SUIT_DAMAGED", unit);
}

// Applies the attack to everything except units. Explosions and cones damage nodes, ground and
// autonomous weapons, while a ranged shot acts here only when it missed. A manager that does not
// exist is skipped without stopping the others.
void ApplyEnvironmentEffects(CAttackResolution& attack, bool hit)
{
    using namespace attackmath;
    const attackmath::SAttack parts = AttackOf(attack.source.attackerId, attack.source.itemId);
    CVYXUnit* attacker = parts.attacker ? parts.attacker->GetVYXUnit() : nullptr;
    if (!parts.item || !parts.mode || !attacker) return;
    const SubWAM& mode = *parts.mode;
    const SubDmgtype* type = DamageTypeOf(&mode);
    const float damage = attacker->GetCombatValues().GetStrength(&mode) * (type ? type->objectdamaging : 1.0f);
    // Area damage needs a point as target; an area attack still aimed at a unit changes nothing
    // here.
    const bool atPoint = attack.aimedTarget.kind == SAttackTarget::kPoint && mode.radius;
    NodesInfoMng* nodes = TactGame::GetNodesInfoMng();
    GroundMng* ground = TactGame::GetGroundMng();
    CAutonomWeaponMng* weapons = TactGame::GetAutonomWeaponMng();
    const jrx::SVec3& target = attack.aimedTarget.point;
    if (mode.attackKind == kAttackRangedArea && atPoint && damage > 0.0f) {
        const float r = mode.radius->radius * 100.0f;
        // Nodes take whole damage, so 12.9 counts as 12, while ground and weapons receive the
        // unrounded value in this branch.
        if (nodes) nodes->DamageBox(target, texts::TruncatedInt(damage), r);
        if (ground) ground->ExplosionAt(target, r, damage);
        if (weapons) weapons->ApplyBlast(target, r, damage);
    } else if (mode.attackKind == kAttackArea && atPoint && damage > 0.0f) {
        const jrx::SVec3 from = attack.source.GetPoint();
        const float r = mode.radius->radius * 100.0f;
        const float angle = static_cast<float>(mode.radius->angle);
        // The cone branch passes the truncated value to all three managers, and damage below 1
        // becomes 0.
        const int32_t whole = texts::TruncatedInt(damage);
        if (nodes) nodes->DamageCone(from, target, r, angle, whole);
        if (ground) ground->ConeBlastAt(from, target, r, angle, whole);
        if (weapons) weapons->ApplyDirectedBlast(from, target, r, angle, whole);
    } else if (mode.attackKind == kAttackRanged && !hit) {
        FlyMiss(attack, parts);
    }
}
