#include "TactGameLib/units/AttackParam.h"

#include "TactGameLib/game/TactGame.h"
#include "VyxLib/effects/GameParticleManager.h"

namespace {

constexpr int32_t kUnitFromScript = 11;

}  // namespace

CAttackParam::CAttackParam(TactUnit* attacker) : CActionParam(kAttack), toDo(kOwnChoice), owner(attacker) {}

CAttackParam::CAttackParam(TactUnit* attacker, TactUnit* target, int32_t sniperTarget, int32_t sniperTargetItem)
    : CActionParam(kAttack),
      toDo(kUnit),
      owner(attacker),
      targetUnit(target),
      targetUnitId(target ? target->id : -1),
      sniperTargetId(sniperTarget),
      sniperTargetItemId(sniperTargetItem),
      pelletCount(target ? target->actSquadId : -1)
{}

CAttackParam::CAttackParam(TactUnit* attacker, const SFieldId& field, const jrx::SVec3& point)
    : CActionParam(kAttack), toDo(kField), owner(attacker), targetField(field), targetPoint(point)
{}

CAttackParam::CAttackParam(TactUnit* attacker, const jrx::SVec3& point)
    : CActionParam(kAttack), toDo(kPoint), owner(attacker), targetPoint(point)
{}

CAttackParam::CAttackParam(const CAttackParam& other)
    : CActionParam(other),
      toDo(other.toDo),
      owner(other.owner),
      targetUnit(other.targetUnit),
      targetUnitId(other.targetUnitId),
      targetField(other.targetField),
      targetPoint(other.targetPoint),
      dirPoint(other.dirPoint),
      sniperTargetId(other.sniperTargetId),
      sniperTargetItemId(other.sniperTargetItemId),
      hit(other.hit),
      hitTargetUnit(other.hitTargetUnit),
      hitTargetUnitId(other.hitTargetUnitId),
      pelletCount(other.pelletCount),
      round(other.round),
      twoWeaponsUsed(other.twoWeaponsUsed),
      criticalHit(other.criticalHit),
      isDelayedAttack(other.isDelayedAttack)
{}

CAttackParam::~CAttackParam()
{
    if (registered && owner && TactGame::Exists())
        if (CRegisteredAttackMng* attacks = TactGame::GetRegisteredAttackMng()) attacks->UnregisterByAttackParam(id);
    // The manager ignores a handle whose emitter went on to another effect.
    if (CGameParticleManager* effects = GetGameParticleManager())
        for (const int32_t handle : effectHandles)
            effects->StopEffect(handle, CGameParticleManager::kStopEndTime, CGameParticleManager::kStopFadeTime);
}

int32_t CAttackParam::GetTargetUnitId() const
{
    return (toDo == kUnit || toDo == kUnitFromScript) && targetUnit ? targetUnit->id : -1;
}
