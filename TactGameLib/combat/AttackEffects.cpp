// The particles and sounds of an attack: the wave of an explosion at its
// origin, or the shot from the attacker's weapon to the points it hit.
#include <algorithm>
#include <cmath>
#include <vector>

#include "TactGameLib/combat/AttackConsequences.h"
#include "TactGameLib/combat/AttackMathCommon.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/ItemTableRecords.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/database/SubraceArmour.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/WeaponAmmo.h"
#include "VyxLib/effects/EffectRequest.h"
#include "VyxLib/effects/GameParticleManager.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

// The surface flag particles must not see.
constexpr int32_t kHiddenSurfaceFlag = 8;

// One place the shot reached, in world units, with the direction its impact effect faces. For a
// hit unit the normal points back to the attack's origin; for the fallback point of
// PlayAttackEffects it is the normal stored with the actual target.
struct SHitPoint {
    jrx::SVec3 point;
    jrx::SVec3 normal;
};

// A zero-length vector, as when a hit point coincides with the origin, becomes straight up, which
// avoids a division by zero. For example (3, 0, 4) has length 5 and gives (0.6, 0, 0.8).
jrx::SVec3 NormalisedOrUp(const jrx::SVec3& v)
{
    using namespace attackmath;
    const float length = attackmath::Length(v);
    return length > 0.0f ? v * (1.0f / length) : jrx::SVec3{0.0f, 0.0f, 1.0f};
}

// The point with the direction in elements 4 to 6, as the effects read it.
jrx::SMat4_4 Placed(const jrx::SVec3& point, const jrx::SVec3& direction)
{
    jrx::SMat4_4 transform(point);
    transform.m[4] = direction.x;
    transform.m[5] = direction.y;
    transform.m[6] = direction.z;
    return transform;
}

// Missing shared data and an unknown name both give index 0, never -1. PlayShotEffects plays no
// impact sound for material 0.
int MaterialIndexOfName(const tvk::CString& name)
{
    const CSharedData* data = GSharedData();
    const int index = data ? data->material.FindIndex(name.CStr()) : -1;
    return index < 0 ? 0 : index;
}

// The points the hit units were hit at, seen from `origin`, and the
// material of the last one's armour.
std::vector<SHitPoint> CollectHitPoints(const CAttackResolution& attack, const attackmath::SAttack& parts,
                                        const jrx::SVec3& origin, bool originEffects, int& material)
{
    using namespace attackmath;
    std::vector<SHitPoint> points;
    for (const SUnitOutcome& outcome : attack.outcomes) {
        // Outcomes that missed, or whose unit can no longer be found by id, add no point, so the
        // list can be empty even for an attack that hit.
        const TactUnit* unit = outcome.isHit ? UnitById(outcome.unitId) : nullptr;
        if (!unit || !parts.attacker) continue;
        const bool aimed = outcome.isTarget;
        // The sniper part belongs to the aimed unit alone; another hit unit is asked for with -1,
        // no body part. Effects that start at the origin pass no weapon item.
        const jrx::SVec3 point = parts.attacker->GetAreaLauncherAimPoint(
            unit, originEffects ? nullptr : parts.item, origin, attack.source.tick,
            aimed ? attack.aimedTarget.sniperTargetId : -1, aimed ? attack.aimedTarget.sniperTargetItemId : -1);
        points.push_back({point, NormalisedOrUp(origin - point)});
        const SubArmour* armour = unit->GetArmour();
        // Overwritten for each unit kept, and reset to 0 by one without armour, so the last unit
        // decides. That keeps the material in step with hits.back(), the place where
        // PlayShotEffects plays the impact sound.
        material = armour ? MaterialIndexOfName(armour->onhitmaterialid) : 0;
    }
    return points;
}

void PlaySound(CSoundSet& sound, float volume, const jrx::SVec3& at) { sound.Play(volume, true, &at.x); }

void PlayOriginEffects(const SubWAM& mode, const CAttackResolution& attack, const jrx::SVec3& origin)
{
    using namespace attackmath;
    Slowprojectileweapon* projectile = mode.ranged ? mode.ranged->slowProjectile.get() : nullptr;
    // An autonomous weapon's wave kind goes before the slow projectile's. Kind 0 starts no
    // particles, but the explosion sound further down does not depend on it.
    const int kind = mode.autonom ? mode.autonom->waveFxKind : projectile ? projectile->waveFxKind : 0;
    CGameParticleManager* particles = GetGameParticleManager();
    if (kind != 0 && particles) {
        SEffectRequest request;
        request.kind = kind;
        request.transforms[0] = Placed(origin, attack.actualTarget.normal);
        // The mask clears one bit and keeps the rest: 12 becomes 4, and 4 stays 4.
        request.surfaceKind = attack.actualTarget.material & ~kHiddenSurfaceFlag;
        particles->StartEffect(request);
    }
    if (mode.autonom)
        PlaySound(mode.autonom->explosionSound, SFXVolumeShoot, origin);
    else if (projectile)
        PlaySound(projectile->explosionSound, SFXVolumeShoot, origin);
}

// Builds one effect request for the whole shot: transform 0 is the origin turned towards the last
// hit, and the transforms after it are the points reached.
void PlayShotEffects(const SubWAM& mode, CAttackResolution& attack, const jrx::SVec3& origin,
                     const std::vector<SHitPoint>& hits, const SHitPoint& single, int32_t flags, int material)
{
    using namespace attackmath;
    // Without hit units `single` takes their place, so a miss still has a direction and an end
    // point.
    const SHitPoint& last = hits.empty() ? single : hits.back();
    const int kind = mode.ranged ? mode.ranged->useFxKind : mode.closeCombat ? mode.closeCombat->useFxKind : 0;
    CGameParticleManager* particles = GetGameParticleManager();
    if (kind != 0 && particles) {
        SEffectRequest request;
        request.kind = kind;
        request.transforms[0] = Placed(origin, NormalisedOrUp(last.point - origin));
        request.surfaceKind = flags & ~kHiddenSurfaceFlag;
        // The origin takes one of the kMaxPoints slots, hence the minus one; hits that do not fit
        // are left out of the effect. Three hits that fit fill transforms 1 to 3 and give a
        // pointCount of 4.
        const size_t count = hits.empty() ? 1 : std::min<size_t>(hits.size(), SEffectRequest::kMaxPoints - 1);
        for (size_t i = 0; i < count; ++i) {
            const SHitPoint& hit = hits.empty() ? single : hits[i];
            request.transforms[i + 1] = Placed(hit.point, hit.normal);
        }
        request.pointCount = static_cast<int32_t>(count) + 1;
        // The handle stays with the attack, which is why the attack is passed as non-const.
        attack.effectHandle = particles->StartEffect(request);
    }
    if (mode.ranged)
        PlaySound(mode.ranged->useSound, SFXVolumeShoot, origin);
    else if (mode.closeCombat)
        PlaySound(mode.closeCombat->useSound, SFXVolumeShoot, origin);
    // Material 0 skips the lookup, and a negative entry means that the mode has no sound for this
    // material.
    const int entry = material > 0 ? mode.FindMaterialSound(material) : -1;
    if (entry >= 0) {
        // The database's records are read-only; a sound set only loads its sound on first use.
        auto& sound = const_cast<WeaponMaterialSound&>(mode.ListOfMaterialSound[static_cast<size_t>(entry)]);
        PlaySound(sound.onHitSound, SFXVolumeCollision, last.point);
    }
}

}  // namespace

void PlayAttackEffects(CAttackResolution& attack, bool hit)
{
    using namespace attackmath;
    const attackmath::SAttack parts = AttackOf(attack.source.attackerId, attack.source.itemId);
    const CDmgTypeList* types = GetDmgTypeList();
    if (!parts.attacker || !parts.item || !parts.mode || !types || !types->GetItem(parts.mode->dmgtypeindex)) return;
    const SubWAM& mode = *parts.mode;
    const jrx::SVec3 origin = AttackOrigin(attack);
    const bool originEffects = mode.attackKind == kAttackRangedArea || mode.autonom;
    // CollectHitPoints sets this through its reference parameter, so it has to run before the
    // flags are looked up. A miss leaves it at 0.
    int material = 0;
    const std::vector<SHitPoint> hits =
        hit ? CollectHitPoints(attack, parts, origin, originEffects, material) : std::vector<SHitPoint>{};
    SHitPoint single{attack.actualTarget.point, attack.actualTarget.normal};
    int32_t flags = TactGame::GetMaterialFlags(material);
    // A miss on a point works the other way round: the surface flags are known and the material
    // index is derived from them. Other misses keep index 0 and so make no impact sound.
    if (!hit && attack.actualTarget.kind == SAttackTarget::kPoint) {
        flags = attack.actualTarget.material;
        material = TactGame::GetMaterialIndexOfFlags(flags);
    }
    // Returns ahead of the visibility test, so an explosion is shown even when the attacker is out
    // of the player's sight.
    if (originEffects) {
        PlayOriginEffects(mode, attack, origin);
        return;
    }
    // What the player cannot see shows nothing.
    if (!parts.attacker->IsInPlayerSquad() && !parts.attacker->GetVisMng()->IsSeenByPlayer()) return;
    PlayShotEffects(mode, attack, origin, hits, single, flags, material);
}
