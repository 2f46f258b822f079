// Whether an attack is possible at all: the target, the weapon in hand,
// its ammunition and mode, the kind of weapon for the kind of target, the
// room for a homing missile and the sight from the firing position.
#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "TactGameLib/combat/AttackMath.h"
#include "TactGameLib/combat/ProjectileFlight.h"
#include "TactGameLib/combat/SlowProjectileMng.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/Directions.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/units/AttackCheckCodes.h"
#include "TactGameLib/units/ControlStrengths.h"
#include "TactGameLib/units/Relation.h"
#include "TactGameLib/units/ShotKinds.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactGameSideMng.h"
#include "TactGameLib/units/TactSquad.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitParams.h"
#include "TactGameLib/units/UnitMng.h"
#include "TactGameLib/units/UnitPredictData.h"
#include "VyxLib/database/EffectRecords.h"
#include "VyxLib/database/ItemTableRecords.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/Tables.h"
#include "VyxLib/database/WeaponAmmo.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/units/UnitModifiers.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

// CheckReach, GetAimPoint and CanHitAnEnemy all pass this stance to GetHeadPosition, so the sight
// test, the aim and the shot list start from the same head position. Giving one of them another
// stance would let their answers disagree.
constexpr int32_t kPredictedStance = 3;
constexpr int32_t kWeaponModeHoming = 15;
// The missile field search: within 60 degrees of the aim, one field around.
constexpr float kMissileConeRadians = 1.0471967f;
// Compared with a strict greater-than, so a footprint gap of exactly 50 still passes.
constexpr float kMissileReach = 50.0f;
constexpr int32_t kMissileHeight = 180;
// CanHitFrom needs a chance above this value, so a chance equal to it counts as no hit.
constexpr float kReachChance = 0.001f;
// The largest float, which stays as the result when either footprint covers no fields. It is far
// above kMissileReach, so such a field is turned down.
constexpr float kNoFootprint = 3.4028235e38f;
// Inclusive, unlike kReachChance: a shot with exactly this chance at an enemy is enough for
// CanHitAnEnemy.
constexpr float kEnemyChance = 0.01f;

// The footprint distance of the missile field search, measured in the
// plane: on sloping ground the ring of fields beside the footprint lies a
// little more than one field away in space, and no launch field would ever
// be found there.
float MissileSearchPlaneDistance(const FieldMng& grid, const ShapeMng& shapes, const Field& from, const Field& to,
                                 int32_t shape)
{
    std::vector<Field*> near, far;
    shapes.GetCoveredFields(from, shape, near);
    shapes.GetCoveredFields(to, shape, far);
    float best = kNoFootprint;
    // Each field of one footprint is paired with each field of the other, and the closest pair
    // decides, so large shapes are measured edge to edge and not from centre to centre.
    for (const Field* a : near)
        for (const Field* b : far) {
            jrx::SVec3 d = grid.GetFieldPosition(*a) - grid.GetFieldPosition(*b);
            // Height is left out. An offset of 30, 40 and 30 gives 50 here and passes the reach
            // test, while the distance in space would be about 58.3 and fail it.
            best = std::min(best, std::sqrt(d.x * d.x + d.y * d.y));
        }
    return best;
}

// The use test of CItem::CheckFire turned into a code; 0 usable, and
// `fewRounds` set for too few rounds (reported later and only when asked).
int32_t UseCode(const CItem& weapon, const CVYXUnit* record, bool& fewRounds)
{
    const SubWAM* mode = weapon.IsWeapon() ? weapon.weapon.GetCurrentMode() : nullptr;
    // Without a unit record or a current mode no consumption can be worked out, and -1 goes to
    // CheckFire in its place.
    const int rounds = record && mode ? record->GetCombatValues().GetConsumption(mode) : -1;
    switch (CItem::CheckFire(&weapon, rounds, -1, record)) {
    case 0: return kCheckPossible;
    case 1: return kCheckNoAmmo;
    // The flag is only ever set here, never cleared, so callers must start it as false. Returning
    // "possible" lets them go on and decide for themselves when the shortage is reported.
    case 2: fewRounds = true; return kCheckPossible;
    case 3: return kCheckNoModes;
    default: return kCheckNotUsable;
    }
}

// Whether the mode's damage type takes away damage the target still carries.
bool Heals(const SubWAM& mode, const TactUnit& target)
{
    const CDmgTypeList* types = GetDmgTypeList();
    const SubDmgtype* type = types ? types->GetItem(mode.dmgtypeindex) : nullptr;
    // Only a negative strength can take damage away, so a mode with zero or positive strength
    // never heals, whatever its damage type says.
    if (mode.strength >= 0 || !type || !target.GetVYXUnit()) return false;
    const CUnitHealth& health = target.GetVYXUnit()->GetHealth();
    // Damage and factor must match in the same kind. A target that carries only stun damage gains
    // nothing from a type whose dmgperm is 1 and whose dmgstun is 0.
    return (health.GetDamage(CUnitHealth::kPermanent) > 0 && type->dmgperm > 0.0f) ||
           (health.GetDamage(CUnitHealth::kTemporary) > 0 && type->dmgtemp > 0.0f) ||
           (health.GetDamage(CUnitHealth::kStun) > 0 && type->dmgstun > 0.0f);
}

bool AppliesNoEffect(const SubWAM& mode)
{
    const CEffectList* effects = GetEffectList();
    // With no effect table the answer is false, so CheckTargetKind does not refuse a healing or
    // repairing shot as useless on that ground.
    return effects && mode.timeeffectIndex == effects->noneIndex;
}

// The "Controlled" effect the mode applies, null for none.
const SubEffect* ControlEffect(const SubWAM& mode)
{
    // Only a mode of zero strength can control. One that also deals or heals damage skips the
    // control rules in CheckTargetKind.
    if (mode.strength != 0) return nullptr;
    const CEffectList* effects = GetEffectList();
    const CEffectTypeList* types = GetEffectTypeList();
    const SubEffect* effect = effects ? effects->GetItem(mode.timeeffectIndex) : nullptr;
    const SubEffecttype* type = effect && types ? types->GetItem(effect->effecttypeIndex) : nullptr;
    // Each missing table or entry above leaves `type` null, so all of those cases end here as "no
    // control effect".
    return type && type->kind == kEffectControlled ? effect : nullptr;
}

// Whether the target changed sides since the attack was ordered so that
// the attack now strikes the wrong side.
bool TurnedSides(const TactUnit& attacker, const TactUnit& target, int32_t orderedSquadId, int shotKind)
{
    const SquadMng* squads = TactGame::Exists() ? TactGame::GetSquadMng() : nullptr;
    const TactSquad* ordered = squads ? squads->GetSquad(orderedSquadId) : nullptr;
    const CTactGameSide* mine = attacker.GetSide();
    // An unknown squad or side counts as unchanged, and so does a target still on the side of the
    // squad it was ordered in.
    if (!ordered || !target.GetSquad() || !mine || target.GetSide() == ordered->GetSide()) return false;
    const int32_t before = CTactGameSideMng::GetRelation(ordered->GetSide(), mine);
    const int32_t now = CTactGameSideMng::GetRelation(target.GetSide(), mine);
    // An ordinary shot is spoiled when an enemy has become a friend. The other shot kinds are
    // spoiled the opposite way, as when a healing shot was ordered on a friend who is now an
    // enemy. Other changes of relation do not stop the attack.
    if (shotKind == kShotOrdinary) return before == kRelationEnemy && now == kRelationFriend;
    return before == kRelationFriend && now == kRelationEnemy;
}

// The checks of the target kind: healing, repairing, mind control.
int32_t CheckTargetKind(const SubWAM& mode, int shotKind, const TactUnit* target, bool lenient)
{
    const CVYXUnit* record = target ? target->GetVYXUnit() : nullptr;
    // A target without a unit record counts as inorganic, so healing it is refused with
    // kCheckHealInorganic.
    const bool organic = record && record->IsOrganic();
    // Zero means "not lenient" below, which works only as long as kCheckLenient itself is not
    // zero.
    const int32_t lenientCode = lenient ? kCheckLenient : 0;
    if (shotKind == kShotHeal || shotKind == kShotRepair) {
        if (!target) return kCheckTargetUnitRequired;
        if (shotKind == kShotHeal && !organic) return kCheckHealInorganic;
        if (shotKind == kShotRepair && organic) return kCheckRepairOrganic;
        // Both halves must fail before the shot is refused: an unhurt target is still valid when
        // the mode applies an effect.
        if (!Heals(mode, *target) && AppliesNoEffect(mode))
            return lenientCode ? lenientCode : (shotKind == kShotHeal ? kCheckHealNoEffect : kCheckRepairNoEffect);
    } else if (shotKind == kShotArmourRepair) {
        if (!target) return kCheckTargetUnitRequired;
        const CEffectList* effects = GetEffectList();
        const int damagedSuit = effects ? effects->damagedSuitIndex : -1;
        const CEffectManager& held = record->GetEffectMng();
        // The entry is looked up under both values of the flag, and finding it under either one is
        // enough to allow the repair.
        if (damagedSuit == -1 || (!held.HasEffectEntry(damagedSuit, false) && !held.HasEffectEntry(damagedSuit, true)))
            return lenientCode ? lenientCode : kCheckRepairArmourNoEffect;
    }
    // This follows the shot kind rules and does not replace them, so a mode must pass both. A
    // control strength other than the two named here puts no limit on the target kind.
    if (const SubEffect* control = ControlEffect(mode)) {
        if (!target) return kCheckTargetUnitRequired;
        if (control->strength == kControlsOrganic && !organic) return kCheckControlInorganic;
        if (control->strength == kControlsInorganic && organic) return kCheckControlOrganic;
    }
    return kCheckPossible;
}

const CollisionQuery* FlightScene()
{
    const CSlowProjectileMng* projectiles = TactGame::Exists() ? TactGame::GetSlowProjectileMng() : nullptr;
    return projectiles ? projectiles->GetCollisionScene() : nullptr;
}

// The launch path of a slow projectile from `from` to `to`: the arc or
// line in `path`; false when it is blocked or out of reach.
bool ProjectileWayFree(const SubWAM& mode, const jrx::SVec3& from, const jrx::SVec3& to, float range,
                       std::vector<jrx::SVec3>& path)
{
    // A mode that goes through walls is flown without collision, so for it only the other limits
    // of the flight tests can fail.
    const bool collide = !mode.ranged->isthroughwall;
    jrx::SVec3 end = to;
    bool hit = false;
    if (mode.ranged->slowProjectile->isbalistic) {
        float elevation = 0.0f, velocity = 0.0f;
        // Elevation, velocity and `hit` are needed for the call but dropped afterwards. Callers
        // get only the verdict and the arc in `path`.
        return flight::FindBallisticTrajectory(FlightScene(), from, end, range, true, collide, elevation, velocity, hit,
                                               path) == flight::kPathFound;
    }
    const int32_t result = flight::TestStraightPath(FlightScene(), from, end, range, true, collide, hit);
    // The line is built from `end` as the test leaves it, and it is stored even when the way is
    // blocked, so a filled path does not mean a possible shot.
    path = {from, end};
    return result == flight::kPathFound;
}

float AngleToward(const jrx::SVec3& from, const jrx::SVec3& towards, const jrx::SVec3& point)
{
    // Only x and y count, so a target high above or far below does not widen the angle.
    const float ax = towards.x - from.x, ay = towards.y - from.y;
    const float bx = point.x - from.x, by = point.y - from.y;
    const float lengths = std::sqrt((ax * ax + ay * ay) * (bx * bx + by * by));
    // Avoids dividing by zero when the aim or the field lies at the start in the plane. The result
    // 0 reads as "straight ahead"; with such an aim each field passes the cone.
    if (lengths == 0.0f) return 0.0f;
    // Rounding can push the quotient just past 1, where acos gives NaN, hence the clamp. For an
    // aim along (1, 0) and a field along (1, 1) the quotient is 0.707 and the angle about 0.785,
    // inside the cone.
    return std::acos(std::fmax(-1.0f, std::fmin(1.0f, (ax * bx + ay * by) / lengths)));
}

}  // namespace

// The first failing test gives the code, so the order of the tests decides which reason is
// reported. `path` is touched only once CheckReach runs; an earlier return leaves the caller's old
// contents in it. A `targetSquadId` of -1 skips the test for changed sides.
int32_t TactUnit::CheckAttack(const TactUnit* target, const jrx::SVec3& point, int32_t mode,
                              std::vector<jrx::SVec3>& path, bool rounds, bool lenient, bool sight,
                              int32_t targetSquadId) const
{
    if (target) {
        if (!target->IsAlive()) return lenient ? kCheckLenient : kCheckTargetDead;
        // Only attackers in the player's squad are held to what their squad sees; others pass on
        // to the next test.
        if (IsInPlayerSquad() && !target->IsSeenBySquadOf(this)) return kCheckNotTargetable;
        if (!target->placed) return kCheckCannotAttack;
    }
    const UnitPredictData* data = GetPredictData(mode);
    if (!data) return kCheckMissingData;
    const CItem* weapon = GetHandItem(kWeaponHand, mode);
    if (!weapon) return kCheckNoTool;
    if (vyxUnit && !vyxUnit->CanUseItem(weapon, IsInPlayerSquad())) return kCheckNoSkill;
    bool fewRounds = false;
    if (const int32_t code = UseCode(*weapon, vyxUnit, fewRounds); code != kCheckPossible) return code;
    const int shotKind = CItem::GetShotKind(weapon);
    if (shotKind == 0) return kCheckNotUsable;
    const SubWAM* fireMode = weapon->weapon.GetCurrentMode();
    if (!fireMode) return kCheckNoModes;
    const CDmgTypeList* damageTypes = GetDmgTypeList();
    if (!damageTypes || !damageTypes->GetItem(fireMode->dmgtypeindex)) return kCheckMissingData;
    if (target && targetSquadId != -1 && TurnedSides(*this, *target, targetSquadId, shotKind))
        return kCheckCannotAttack;
    if (const int32_t code = CheckTargetKind(*fireMode, shotKind, target, lenient); code != kCheckPossible) return code;
    // A homing mode is settled here by the search for a launch field. It never comes to
    // CheckReach, so no sight test is made and `path` stays as it was.
    if (weapon->weapon.GetCurrentWeaponModeKind() == kWeaponModeHoming) {
        SFieldId field;
        // A unit that controls another, or is controlled itself, cannot launch.
        const bool free = mindControllInfo.mindControllsUnit == -1 && mindControllInfo.isMindControlledByUnit == -1;
        // A point given by the caller wins over the target; the aim point is worked out only when
        // that point is unset.
        const jrx::SVec3 aim = IsUnset(point) && target ? GetAimPoint(target, mode, -1, -1) : point;
        return free && FindMissileField(data->targetField, GetShapeId(), data->tick, aim, field)
                   ? kCheckPossible
                   : kCheckCannotPlaceMissile;
    }
    // Placed after the target checks, so an unsuitable target is named before a shortage of
    // rounds.
    if (fewRounds && rounds) return kCheckNotEnoughRounds;
    return CheckReach(*fireMode, target, point, mode, path, sight);
}

int32_t TactUnit::CheckAttackNow(const TactUnit* target, const jrx::SVec3& point, int32_t mode,
                                 std::vector<jrx::SVec3>& path, bool rounds, const SubWAM*& currentMode) const
{
    // Cleared first, so that an early refusal leaves the caller with null. Once set further down,
    // it stays set even if CheckReach then refuses the shot.
    currentMode = nullptr;
    if (target && !target->IsAlive()) return kCheckTargetDead;
    if (target && !target->IsSeenBySquadOf(this)) return kCheckNotTargetable;
    if (!GetPredictData(mode)) return kCheckMissingData;
    const CItem* weapon = GetHandItem(kWeaponHand, mode);
    if (!weapon) return kCheckNoTool;
    bool fewRounds = false;
    if (const int32_t code = UseCode(*weapon, vyxUnit, fewRounds); code != kCheckPossible) return code;
    if (fewRounds && rounds) return kCheckNotEnoughRounds;
    if (CItem::GetShotKind(weapon) == 0) return kCheckNotUsable;
    currentMode = weapon->weapon.GetCurrentMode();
    if (!currentMode) return kCheckNoModes;
    // The cursor asks about a shot now: the cone needs the sight test, close combat none.
    if (currentMode->attackKind == kAttackCloseCombat) return kCheckPossible;
    return CheckReach(*currentMode, target, point, mode, path, true);
}

int32_t TactUnit::CheckReach(const SubWAM& mode, const TactUnit* target, jrx::SVec3 point, int32_t viewMode,
                             std::vector<jrx::SVec3>& path, bool sight) const
{
    const jrx::SVec3 from = GetHeadPosition(viewMode, kPredictedStance);
    // Only kAttackRangedArea fills the path again. For the other kinds the caller gets it back
    // empty, with no stale arc to draw.
    path.clear();
    const UnitPredictData* data = GetPredictData(viewMode);
    const int32_t tick = data ? data->tick : 0;
    // With neither a point nor a target, the point stays unset and is used as it is.
    if (IsUnset(point) && target) point = GetAimPoint(target, viewMode, -1, -1);
    // The range depends on the height of both ends, so it must come after the point is settled.
    // Only the slow projectile test uses it.
    const float range = vyxUnit ? vyxUnit->GetCombatValues().GetRangeFromHeight(&mode, from, point) : 0.0f;
    // The lambda reads `target` without a test, so each branch must rule out null before calling
    // it.
    const auto exposed = [&] {
        return target->GetParams()->GetExposureFromPoint(id, tick, from, -1, -1) != 0.0f ? kCheckPossible
                                                                                         : kCheckCannotSee;
    };
    switch (mode.attackKind) {
    case kAttackRanged:
        if (!mode.ranged) return kCheckMissingData;
        return mode.ranged->isthroughwall || !target ? kCheckPossible : exposed();
    case kAttackRangedArea:
        if (!mode.ranged || !mode.ranged->slowProjectile) return kCheckMissingData;
        return ProjectileWayFree(mode, from, point, range, path) ? kCheckPossible : kCheckCannotAttack;
    case kAttackCloseCombat:
        if (!target) return kCheckTargetUnitRequired;
        return sight ? exposed() : kCheckPossible;
    case kAttackArea:
        // Without the sight test an area attack passes before its radius data is looked at.
        // WhyAttackImpossible asks this way and then uses CanHitFrom for a placed target and a
        // mode that is not autonom.
        if (!sight) return kCheckPossible;
        if (!mode.radius) return kCheckMissingData;
        return mode.radius->isthroughwall || !target ? kCheckPossible : exposed();
    default: return kCheckMissingData;
    }
}

jrx::SVec3 TactUnit::GetAimPoint(const TactUnit* target, int32_t mode, int32_t sniperTarget, int32_t sniperItem) const
{
    // The unset point tells CheckReach and its callers that there is nothing to aim at, while
    // missing prediction data below gives the unit's own position.
    if (!target) return kUnsetPoint;
    const UnitPredictData* data = GetPredictData(mode);
    if (!data) return GetPosition();
    return GetAreaLauncherAimPoint(target, GetHandItem(kWeaponHand, mode), GetHeadPosition(mode, kPredictedStance),
                                   data->tick, sniperTarget, sniperItem);
}

bool TactUnit::CanHitFrom(const TactUnit* target, const CItem* item, const SFieldId& field, int32_t standStance) const
{
    const SubWAM* mode = item && item->IsWeapon() ? item->weapon.GetCurrentMode() : nullptr;
    const FieldMng* grid = TactGame::Exists() ? TactGame::GetFieldMng() : nullptr;
    const Field* cell = grid ? grid->GetField(field) : nullptr;
    if (!target || !mode || !mode->radius || !cell) return false;
    const jrx::SVec3 goal = target->GetFieldPosition();
    const jrx::SVec3 d = grid->GetFieldPosition(*cell) - goal;
    // A cheap test before the hit chance is worked out. The radius is scaled by 100 to match field
    // positions, so a radius of 3 reaches 300 units, measured in space with height included.
    if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) > mode->radius->radius * 100.0f) return false;
    jrx::SVec3 from;
    if (!params->GetStandPosition(field, standStance, from)) return false;
    // Uses the game's present tick, not the tick of the prediction data as CheckReach does.
    const int32_t tick = TactGame::GetTactGame()->gameTick;
    // The table holds the full opening angle, and the chance is asked for with half of it: 90
    // becomes 45 to each side.
    const float half = static_cast<float>(mode->radius->angle) * 0.5f;
    return CloseAreaHitChance(this, from, target->GetPosition(), target, item, half, tick) > kReachChance;
}

// A breadth-first search outwards from `start` that keeps the standable field closest to the aim
// direction. `out` is written only on success.
bool TactUnit::FindMissileField(const SFieldId& start, int32_t shape, int32_t tick, const jrx::SVec3& point,
                                SFieldId& out) const
{
    const FieldMng* grid = TactGame::Exists() ? TactGame::GetFieldMng() : nullptr;
    const ShapeMng* shapes = grid ? TactGame::GetShapeMng() : nullptr;
    const Field* origin = grid ? grid->GetField(start) : nullptr;
    if (!origin || !shapes) return false;
    const jrx::SVec3 from = grid->GetFieldPosition(*origin);
    const UnitMng& units = *TactGame::GetUnitMng();
    // The start field counts as seen from the outset, so it is never offered as the launch field.
    std::vector<const Field*> seen{origin};
    std::deque<const Field*> open{origin};
    const Field* best = nullptr;
    float bestAngle = 0.0f;
    while (!open.empty()) {
        const Field* cell = open.front();
        open.pop_front();
        for (int d = 0; d < kDirectionCount; ++d) {
            const Field* next = cell->GetNeighbour(d);
            if (!next || std::find(seen.begin(), seen.end(), next) != seen.end()) continue;
            // Marked before the tests, so a field that fails them is not measured again from
            // another neighbour. Without the mark the search would also go round in circles.
            seen.push_back(next);
            const float angle = AngleToward(from, point, grid->GetFieldPosition(*next));
            if (angle > kMissileConeRadians ||
                MissileSearchPlaneDistance(*grid, *shapes, *origin, *next, shape) > kMissileReach)
                continue;
            // Opened before the standing test, so the search can pass over an occupied field to
            // reach a free one behind it. Fields outside the cone or reach are not opened, which
            // keeps the search small.
            open.push_back(next);
            // The strict comparison keeps the first field found when angles tie, and the costlier
            // standing test runs only for a field that would improve the result.
            if ((!best || angle < bestAngle) &&
                units.CanStandAt(-1, grid->GetId(*next), 0, kMissileHeight, tick, true, true)) {
                best = next;
                bestAngle = angle;
            }
        }
    }
    if (!best) return false;
    out = grid->GetId(*best);
    return true;
}

bool UnitMng::CanHitAnEnemy(const TactUnit& unit, const TactUnit* target, int32_t sniperTarget, int32_t sniperItem,
                            int32_t mode) const
{
    // A target that is not an enemy passes at once, so healing or repairing a friend is not
    // refused for want of an enemy to strike.
    if (unit.GetRelation(target) != kRelationEnemy) return true;
    const CItem* weapon = unit.GetHandItem(TactUnit::kWeaponHand, mode);
    if (!weapon) return false;
    const UnitPredictData* data = unit.GetPredictData(mode);
    const jrx::SVec3 origin = unit.GetHeadPosition(mode, kPredictedStance);
    const jrx::SVec3 aim = unit.GetAimPoint(target, mode, sniperTarget, sniperItem);
    SShotRequest request;
    request.itemId = weapon->id;
    request.tick = data ? data->tick : 0;
    request.attackerId = unit.id;
    request.targetUnitId = target->id;
    // The request holds the addresses of these two locals, so it must not be used after this
    // method returns.
    request.origin = &origin;
    request.aimPoint = &aim;
    request.movementType = unit.GetMovementType();
    request.sniperTargetId = sniperTarget;
    request.sniperTargetItemId = sniperItem;
    ShotList shots;
    BuildShotList(request, shots, false);
    for (const SShotChance& shot : shots) {
        const TactUnit* struck = GetUnit(shot.unitId);
        // Any enemy in the shot list will do, not just the chosen target: a shot that misses its
        // mark but has a chance of 0.02 at another enemy is still allowed.
        if (struck && shot.chance >= kEnemyChance && struck->GetRelation(&unit) == kRelationEnemy) return true;
    }
    // WhyAttackImpossible turns this answer into kCheckNoChance.
    return false;
}
