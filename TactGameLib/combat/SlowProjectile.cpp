/*
 * Computes a slow shot's whole path at launch, then replays it as a function of the time since
 * launchTick. LaunchFrom fixes fromPos and targetPos, FindWay settles arc, scatter and expected
 * duration, and PositionAt turns these into a point for both Update and Interpolate. Update moves
 * actPos and decides the explosion, while Interpolate and Draw touch just what is shown. The
 * exploded and expired flags end the flight: Update does nothing once either is set, and the
 * manager drops the projectile. The weapon is held as a private copy under itemId, which the
 * explosion, the model and the reload look up again.
 */
#include "TactGameLib/combat/SlowProjectile.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "TactGameLib/combat/AttackMath.h"
#include "TactGameLib/combat/AttackResolution.h"
#include "TactGameLib/combat/ProjectileFlight.h"
#include "TactGameLib/combat/RegisteredAttackMng.h"
#include "TactGameLib/combat/SlowProjectileMng.h"
#include "TactGameLib/combat/TactRandom.h"
#include "TactGameLib/debug/DrawCylinder.h"
#include "TactGameLib/game/BattleAccess.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/VectorOps.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/units/AtomicPlan.h"
#include "TactGameLib/units/AttackParam.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/animation/UnitModel.h"
#include "VyxLib/database/WeaponAmmo.h"
#include "VyxLib/effects/GameParticleManager.h"
#include "VyxLib/items/ItemManager.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/streams/MDSRecord.h"
#include "tvk/report/LogFacility.h"

namespace {

constexpr float kMaxRange = 100000.0f;
constexpr float kDispersionCap = 0.8f;
constexpr float kQuarterTurn = 1.570795f;
constexpr float kFullTurn = 6.28318f;
constexpr float kDefaultRocketSpeed = 2000.0f;
constexpr float kSpinRate = 0.01f;
constexpr float kDebugRadius = 10.0f, kDebugHeight = 12.0f;
constexpr int kDebugPoints = 12;
// The model's child node the trailing effect follows, when the model has one.
constexpr const char* kFlyingEffectNode = "point-r";

// Null unless the item is a weapon whose current mode is ranged and has the record. A non-null
// result therefore proves that the mode and its ranged part exist, which LaunchFrom relies on when
// it dereferences both.
const Slowprojectileweapon* SlowProjectileOf(const CItem& weapon)
{
    const SubWAM* mode = weapon.IsWeapon() ? weapon.weapon.GetCurrentMode() : nullptr;
    return mode && mode->ranged ? mode->ranged->slowProjectile.get() : nullptr;
}

// Zero without a battle, so callers test for a positive rate before dividing by it.
float ProjectileTicksPerSecond() { return TactGame::Exists() ? TactGame::GetTactGame()->baseTickRate : 0.0f; }

int32_t ProjectileNow() { return TactGame::Exists() ? TactGame::GetTactGame()->gameTick : 0; }

// Null without a battle or manager. Update then skips its segment test, and the flight ends by
// time alone.
const CollisionQuery* CollisionScene()
{
    const CSlowProjectileMng* projectiles = TactGame::Exists() ? TactGame::GetSlowProjectileMng() : nullptr;
    return projectiles ? projectiles->GetCollisionScene() : nullptr;
}

// The point aimed at by the parameter from `from`; kUnsetPoint for none.
jrx::SVec3 AimedPoint(const CAttackParam& attack, const CItem& weapon, const jrx::SVec3& from)
{
    switch (attack.toDo) {
    case CAttackParam::kField: return TactUnit::GetFieldPositionForShape(attack.targetField);
    case CAttackParam::kPoint: return attack.targetPoint;
    case CAttackParam::kUnit:
        // An unset point makes LaunchFrom fail, so a unit shot lacking its shooter or its target
        // never starts.
        if (!attack.owner || !attack.targetUnit) return kUnsetPoint;
        return attack.owner->GetAreaLauncherAimPoint(attack.targetUnit, &weapon, from, ProjectileNow(),
                                                     attack.sniperTargetId, attack.sniperTargetItemId);
    default: return kUnsetPoint;
    }
}

}  // namespace

// Takes an id even when a loaded one will overwrite it. The manager's counter after a load depends
// on this step per constructed element.
CSlowProjectile::CSlowProjectile() : id(CSlowProjectileMng::TakeId()) {}

// Units are stored by id, since their pointers mean nothing in another run. Saving actPos matters
// too: the first segment tested after a load starts there, and without it that segment would begin
// at the world origin.
int CSlowProjectile::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags)
{
    using jrx::MDSField;
    using jrx::MDSVec3Field;
    return jrx::MDSRecordOf(
        this, flags, archive, "CSlowProjectile", name, objFlags, MDSField("id", id), MDSField("flightType", flightType),
        MDSField("exploded", exploded), MDSField("expired", expired), MDSField("launchTick", launchTick),
        MDSField("launchElevation", launchElevation), MDSField("launchVelocity", launchVelocity),
        MDSField("fromUnitId", fromUnitId), MDSField("toUnitId", toUnitId), MDSField("itemId", itemId),
        MDSField("registeredAttack", registeredAttack), MDSField("testSceneCollision", testSceneCollision),
        MDSVec3Field("actPos", &actPos.x), MDSVec3Field("lastActPos", &lastActPos.x),
        MDSVec3Field("fromPos", &fromPos.x), MDSVec3Field("targetPos", &targetPos.x),
        MDSVec3Field("presumedImpactPoint", &presumedImpactPoint.x), MDSField("lifeTime", lifeTime));
}

// Undoes what the launch acquired, in any state of the flight. A projectile whose launch failed
// still has itemId -1 and no registered attack, so nothing is released twice or by mistake.
CSlowProjectile::~CSlowProjectile()
{
    ReleaseVisuals();
    if (registeredAttack && TactGame::Exists())
        if (CRegisteredAttackMng* attacks = TactGame::GetRegisteredAttackMng()) attacks->UnregisterBySlowProjectile(id);
    if (CItemManager* items = GetItemManager(); items && itemId != -1) items->ReleaseItem(itemId);
}

bool CSlowProjectile::Launch(const CAtomicPlan& step, const CItem& weapon, int32_t hand, int32_t roundIndex)
{
    const CAttackParam* attack = step.GetAttackParam();
    const TactUnit* unit = attack ? attack->owner : nullptr;
    if (!unit || !unit->GetModel()) return false;
    // A model without the helper leaves the point alone: the unit's own then.
    jrx::SVec3 start = unit->GetPosition();
    // A thrown item leaves from the hand itself, with hand 1 meaning the left and any other value
    // the right; other weapons use the fire point of the given round.
    if (weapon.IsSelfAmmo()) {
        if (hand == 1)
            unit->GetModel()->GetLeftHandPosition(start);
        else
            unit->GetModel()->GetRightHandPosition(start);
    } else {
        unit->GetWeaponFirePoint(start, hand, roundIndex);
    }
    return LaunchFrom(*attack, weapon, start);
}

// Fills the members in dependency order: shooter and aim first, then the way, then the weapon
// copy, then the model. On false the object is left partly filled and should be discarded, as the
// manager does.
bool CSlowProjectile::LaunchFrom(const CAttackParam& attack, const CItem& weapon, const jrx::SVec3& start)
{
    const Slowprojectileweapon* slow = SlowProjectileOf(weapon);
    if (!slow || !attack.owner) return false;
    const Rangedweapon& ranged = *weapon.weapon.GetCurrentMode()->ranged;
    flightType = slow->isbalistic ? kBallistic : kStraight;
    testSceneCollision = !ranged.isthroughwall;
    fromUnit = attack.owner;
    fromUnitId = fromUnit->id;
    toUnit = attack.targetUnit;
    toUnitId = toUnit ? toUnit->id : -1;
    fromPos = start;
    targetPos = AimedPoint(attack, weapon, fromPos);
    if (IsUnset(targetPos)) return false;
    launchTick = ProjectileNow();
    exploded = expired = false;
    // May move targetPos through scatter or an obstacle, so presumedImpactPoint is taken after it.
    // Cloning the weapon also waits until here, which keeps a failed launch from leaving a copy
    // behind.
    if (!FindWay(weapon)) return false;
    presumedImpactPoint = targetPos;
    CItemManager* items = GetItemManager();
    const CItem* copy = items ? items->CloneItem(&weapon) : nullptr;
    // Without a copy the launch still succeeds with itemId -1, but Explode will then expire the
    // projectile instead of attacking.
    itemId = copy ? copy->id : -1;
    actPos = lastActPos = displayPos = fromPos;
    // Needs itemId, flightType and presumedImpactPoint, all set above.
    CreateModel();
    return true;
}

// The trajectory, the dispersion and the collision found at launch.
bool CSlowProjectile::FindWay(const CItem& weapon)
{
    const CollisionQuery* scene = CollisionScene();
    if (flightType == kBallistic) {
        bool hit = false;
        std::vector<jrx::SVec3> points;
        int32_t found = flight::FindBallisticTrajectory(scene, fromPos, targetPos, kMaxRange, true, testSceneCollision,
                                                        launchElevation, launchVelocity, hit, points);
        // When no clear arc exists, the shot is made anyway along an arc that ignores obstacles.
        // testSceneCollision stays true, so the test below and the one in Update still stop it at
        // whatever stands in the way.
        if (found != flight::kPathFound && testSceneCollision)
            found = flight::FindBallisticTrajectory(scene, fromPos, targetPos, kMaxRange, true, false, launchElevation,
                                                    launchVelocity, hit, points);
        if (found != flight::kPathFound) return false;
    }
    // Must follow the arc search, because scatter recomputes the velocity for the elevation found
    // there, and must precede the collision test, which has to follow the scattered path.
    Disperse(weapon);
    if (flightType == kBallistic) {
        jrx::SVec3 hitPoint;
        // Pulls the target back to the first obstacle so that lifeTime covers the path really
        // flown.
        if (testSceneCollision &&
            flight::TestBallisticPath(scene, fromPos, targetPos, launchVelocity, launchElevation, hitPoint))
            targetPos = hitPoint;
        lifeTime = flight::BallisticFlightTime(launchVelocity, launchElevation, fromPos, targetPos);
        return true;
    }
    const Slowprojectileweapon& slow = *SlowProjectileOf(weapon);
    // The record's speed is scaled by 1000: 1.5 gives 1500 units per second, while 0 selects the
    // default of 2000.
    launchVelocity = slow.animationspeed != 0.0f ? slow.animationspeed * 1000.0f : kDefaultRocketSpeed;
    SCollisionHit hit;
    // The probe runs past the aimed point, so a shot that misses its target in the open still
    // finds the wall or ground behind it. With a hit 3000 units away at speed 1500, lifeTime
    // becomes 2 s.
    const jrx::SVec3 beyond = targetPos + Normalised(targetPos - fromPos) * flight::kProbeLength;
    if (testSceneCollision && scene && scene->SegmentTest(fromPos, beyond, hit, flight::kHiddenToo))
        targetPos = hit.point;
    lifeTime = Length(targetPos - fromPos) / launchVelocity;
    return true;
}

// Moves targetPos by exactly the deviation m in a random direction. Two values are drawn from the
// battle's generator, tilt before turn, and none when m is not positive; changing that count or
// order shifts later draws of the battle.
void CSlowProjectile::Disperse(const CItem& weapon)
{
    const float d = Length(targetPos - fromPos);
    // The cap keeps the scattered point in front of the shooter: at distance 1000 it moves at most
    // 800, so it cannot reach or pass the start.
    const float m = std::fmin(RangedAreaDeviation(fromUnit, fromPos, targetPos, weapon.id), kDispersionCap * d);
    if (!(m > 0.0f)) return;
    const float tilt = TactRandomSigned() * kQuarterTurn;
    const float turn = TactRandomSigned() * kFullTurn;
    // (m, 0, 0) turned about the y axis, then about the vertical.
    const float x = std::cos(tilt) * m, z = -std::sin(tilt) * m;
    targetPos = targetPos + jrx::SVec3{x * std::cos(turn), x * std::sin(turn), z};
    if (flightType == kBallistic) {
        float velocity = launchVelocity;
        // Keeps the elevation and adapts the speed to the new target. If no speed fits, the former
        // one stays.
        if (flight::BallisticVelocity(launchElevation, fromPos, targetPos, velocity)) launchVelocity = velocity;
    }
}

jrx::SVec3 CSlowProjectile::PositionAt(float time) const
{
    return flightType == kBallistic
               ? flight::BallisticPosition(fromPos, targetPos, launchVelocity, launchElevation, time)
               : flight::StraightPosition(fromPos, targetPos, launchVelocity, time);
}

void CSlowProjectile::Update(int32_t tick)
{
    if (exploded || expired) return;
    // A projectile launched for a later tick waits at its start, with both positions equal so that
    // no segment is swept yet.
    if (tick + 1 < launchTick) {
        actPos = lastActPos = fromPos;
        return;
    }
    const float rate = ProjectileTicksPerSecond();
    // Looks ahead of the current tick: at 20 ticks per second, launchTick 100 and tick 100 give 2
    // / 20 = 0.1 s. The 64-bit sum avoids overflow at the ends of the tick range.
    const float t = rate > 0.0f ? static_cast<float>(int64_t{tick} + 2 - launchTick) / rate : 0.0f;
    // Shots through walls touch nothing on the way, so time alone ends them, exactly at the target
    // rather than at the overshot position.
    if (!testSceneCollision && t > lifeTime) {
        actPos = targetPos;
        return Explode(targetPos, kUp, 0);
    }
    // Each segment starts where the last one ended, so the path is tested without gaps even when a
    // tick covers a long distance.
    lastActPos = actPos;
    actPos = PositionAt(t);
    SCollisionHit hit;
    const CollisionQuery* scene = CollisionScene();
    if (testSceneCollision && scene && scene->SegmentTest(lastActPos, actPos, hit, flight::kHiddenToo)) {
        actPos = hit.point;
        // The scene answers no normal: the flight's own direction reversed.
        return Explode(hit.point, Normalised(lastActPos - actPos), hit.surface);
    }
    // A time that is not a number never ends the flight otherwise.
    if (t > lifeTime + flight::kFallOn || !std::isfinite(t)) Explode(actPos, kUp, 0);
}

void CSlowProjectile::Explode(const jrx::SVec3& point, const jrx::SVec3& normal, int32_t material)
{
    const CItemManager* items = GetItemManager();
    // The attack needs the shooter's stances and the weapon copy. Lacking either, the projectile
    // ends without effect, and its visuals go with the destructor.
    if (!fromUnit || !items || !items->GetItem(itemId)) {
        expired = true;
        return;
    }
    exploded = true;
    SAttackSource source;
    // The attack carries ids, and the item is the projectile's own copy, so the shooter may have
    // changed or dropped the weapon meanwhile.
    source.attackerId = fromUnitId;
    source.itemId = itemId;
    source.hand = TactUnit::kWeaponHand;
    source.roundIndex = 0;
    source.tick = ProjectileNow();
    source.moveStance = fromUnit->GetMoveStance();
    source.standStance = fromUnit->GetStandStance();
    source.sourceKind = SAttackSource::kCurrentHead;
    CAttackResolution attack;
    PrepareAttackAtPoint(attack, source, {point, normal, material}, true);
    ExecuteAttack(attack, true, true);
    ReleaseVisuals();
}

// Works from battle milliseconds instead of ticks for smooth motion between ticks. With 20 ticks
// per second and launchTick 100, time 5250 gives 5.25 - 5 = 0.25 s of flight. Writes displayPos
// alone, so drawing cannot alter the outcome.
void CSlowProjectile::Interpolate(int32_t timeMs)
{
    const float rate = ProjectileTicksPerSecond();
    const float s = static_cast<float>(timeMs) * 0.001f - (rate > 0.0f ? static_cast<float>(launchTick) / rate : 0.0f);
    displayPos = s < 0.0f ? fromPos : PositionAt(s);
}

void CSlowProjectile::Draw(int32_t tick)
{
    TactScene* scene = TactGame::Exists() ? TactGame::GetTactScene() : nullptr;
    if (!modelNode || !scene) {
        DrawCylinder(displayPos, kDebugRadius, kDebugHeight, {1.0f, 1.0f, 1.0f}, kDebugPoints, true);
        return;
    }
    // Works on a copy, so modelTransform keeps the orientation set at creation.
    jrx::SMat4_4 world = modelTransform;
    if (tumbling) {
        const float rate = ProjectileTicksPerSecond();
        const float seconds = rate > 0.0f ? static_cast<float>(tick - launchTick) / rate : 0.0f;
        const jrx::SVec3 way = targetPos - fromPos;
        // Horizontal axis at right angles to the flight: a shot along x spins about y. A purely
        // vertical shot has no such axis, hence the fixed x axis below.
        jrx::SVec3 axis = Normalised(jrx::SVec3{-way.y, way.x, 0.0f});
        if (axis.x == 0.0f && axis.y == 0.0f) axis = {1.0f, 0.0f, 0.0f};
        // The spin grows with speed: 500 units per second for 2 s gives 10 radians.
        world.SetRotationRad(-seconds * launchVelocity * kSpinRate, axis);
    }
    world.SetTranslation(displayPos);
    scene->SetNodeTransform(modelNode, &world);
}

// Rebuilds the visuals from the weapon copy, at launch and again after a load. Any former node and
// effect are released first, so repeated calls do not pile up nodes.
void CSlowProjectile::CreateModel()
{
    ReleaseVisuals();
    const CItemManager* items = GetItemManager();
    const CItem* weapon = items ? items->GetItem(itemId) : nullptr;
    TactScene* scene = TactGame::Exists() ? TactGame::GetTactScene() : nullptr;
    const Slowprojectileweapon* slow = weapon ? SlowProjectileOf(*weapon) : nullptr;
    if (!slow || !scene || !scene->GetScene()) return;
    const CItem* ammo = weapon->weapon.GetAmmoItem();
    const bool selfAmmo = weapon->IsSelfAmmo();
    // An alternative model named by the record wins; otherwise the loaded ammunition is shown, or
    // the weapon itself when it is thrown or holds none.
    if (slow->hasaltprojectilemodel && slow->g_altprojectilemodel.GetLength() > 0)
        modelNode = scene->LoadModelNode(nullptr, slow->g_altprojectilemodel.CStr(), true);
    else
        modelNode = (selfAmmo || !ammo ? weapon : ammo)->CreateModel(scene, nullptr, nullptr, -1, 0);
    StartFlyingEffect(slow->flyingFxKind);
    tumbling = selfAmmo || flightType == kBallistic;
    modelTransform = jrx::SMat4_4(1.0f);
    const jrx::SVec3 way = Normalised(presumedImpactPoint - fromPos);
    // Tumbling models get their rotation in Draw, and a zero direction has no heading to turn to.
    if (tumbling || Length(way) == 0.0f) return;
    if (way.x != 0.0f || way.y != 0.0f) modelTransform.SetRotationRad(-std::atan2(way.x, way.y), kUp);
    if (way.z != 0.0f) {
        jrx::SMat4_4 tilt(1.0f);
        tilt.SetRotationRad(std::atan2(way.z, 1.0f), {1.0f, 0.0f, 0.0f});
        modelTransform.PreMultiply(tilt);
    }
}

void CSlowProjectile::StartFlyingEffect(int kind)
{
    CGameParticleManager* particles = GetGameParticleManager();
    if (kind == 0 || !particles || !modelNode) return;
    SEffectRequest request;
    request.kind = kind;
    flyingEffect = particles->StartEffect(request);
    jrx::SceneNode* anchor = modelNode;
    // Searches direct children only and stops at the first match. Without one the effect follows
    // the model's root node.
    for (int i = 0; i < modelNode->GetChildCount(); ++i)
        if (std::strcmp(modelNode->GetChild(i)->GetName().CStr(), kFlyingEffectNode) == 0) {
            anchor = modelNode->GetChild(i);
            break;
        }
    particles->SetEffectAnchor(flyingEffect, anchor, nullptr, 0);
}

// May be called repeatedly: both handles are reset once released.
void CSlowProjectile::ReleaseVisuals()
{
    if (flyingEffect != -1) {
        if (CGameParticleManager* particles = GetGameParticleManager()) {
            // The effect is detached before its node is deleted below, since it goes on fading and
            // must not follow a node that is gone.
            particles->SetEffectAnchor(flyingEffect, kClearAnchorNode, nullptr, 0);
            particles->StopEffect(flyingEffect, CGameParticleManager::kStopEndTime,
                                  CGameParticleManager::kStopFadeTime);
        }
        flyingEffect = -1;
    }
    if (!modelNode) return;
    if (TactScene* scene = TactGame::Exists() ? TactGame::GetTactScene() : nullptr) scene->DeleteNode(modelNode);
    modelNode = nullptr;
}

void CSlowProjectile::PostLoad()
{
    fromUnit = BattleUnit(fromUnitId);
    toUnit = BattleUnit(toUnitId);
    const CItemManager* items = GetItemManager();
    const bool finite = IsFinite(fromPos) && IsFinite(targetPos) && std::isfinite(lifeTime) &&
                        std::isfinite(launchVelocity) && std::isfinite(launchElevation);
    // Non-finite numbers would spread into every position computed from them. Expiring here merely
    // sets the flag; the manager's next Update removes the projectile.
    if (!fromUnit || !items || !items->GetItem(itemId) || !finite) {
        tvk::LogPrintf("Tactical save: projectile %d of unit %d with item %d names nothing or no flight; it expires\n",
                       id, fromUnitId, itemId);
        expired = true;
        return;
    }
    // displayPos is not restored, so Interpolate has to run before the first Draw.
    CreateModel();
}
