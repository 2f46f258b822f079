#include "TactGameLib/units/AttackParam.h"

#include "TactGameLib/game/TactGame.h"
#include "VyxLib/effects/GameParticleManager.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

constexpr int32_t kUnitFromScript = 11;

}  // namespace

CAttackParam::CAttackParam(TactUnit* attacker) : CActionParam(kAttack), toDo(kOwnChoice), owner(attacker) {}

// The target's id is kept beside the pointer because the save record holds only the id; without a
// target it is -1.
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

// The base gives the copy an id of its own. `registered`, `effectHandles` and `matId` are left out
// on purpose of ownership: a copy that took the first two would end the original's registration
// state or effects when it is deleted.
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
    // Unregistering needs the flag, an owner and a running game with its attack manager. The
    // effects below are stopped whether or not the attack was registered.
    if (registered && owner && TactGame::Exists())
        if (CRegisteredAttackMng* attacks = TactGame::GetRegisteredAttackMng()) attacks->UnregisterByAttackParam(id);
    // The manager ignores a handle whose emitter went on to another effect.
    if (CGameParticleManager* effects = GetGameParticleManager())
        for (const int32_t handle : effectHandles)
            effects->StopEffect(handle, CGameParticleManager::kStopEndTime, CGameParticleManager::kStopFadeTime);
}

// The record holds ids and no unit pointers, so `owner`, `targetUnit` and `hitTargetUnit` are not
// restored by loading it. The effect handles are not saved either.
int CAttackParam::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags)
{
    using jrx::MDSField;
    return jrx::MDSRecordOf(
        this, flags, archive, "CAttackParam", name, objFlags, ActionParamField(*this), MDSField("toDo", toDo),
        MDSField("targetUnitId", targetUnitId), jrx::MDSRecordField("targetField", targetField),
        jrx::MDSVec3Field("targetPoint", &targetPoint.x), jrx::MDSVec3Field("dirPoint", &dirPoint.x),
        MDSField("registered", registered), MDSField("hit", hit), MDSField("pelletCount", pelletCount),
        MDSField("round", round), MDSField("hitTargetUnitId", hitTargetUnitId), MDSField("matId", matId),
        MDSField("twoWeaponsUsed", twoWeaponsUsed), MDSField("criticalHit", criticalHit),
        MDSField("isDelayedAttack", isDelayedAttack), MDSField("sniperTargetId", sniperTargetId),
        MDSField("sniperTargetItemId", sniperTargetItemId));
}

int SerializeAttackParamPointer(int flags, jrx::CMDSArchive& archive, const tvk::CString& name,
                                std::unique_ptr<CAttackParam>& pointer, int objFlags)
{
    if (flags & jrx::kMDSLoad) return jrx::_MDSLoad_Pointer(flags, archive, name, pointer, objFlags);
    return jrx::_MDSSave_Pointer(flags, archive, name, pointer, objFlags);
}

int SerializeAttackParamPointer(int flags, jrx::CMDSArchive& archive, const tvk::CString& name,
                                std::unique_ptr<CActionParam>& pointer, int objFlags)
{
    // The parameter moves into an attack pointer for the call and back; a
    // parameter of another class stays where it is until the entry is known
    // to be a pointer entry.
    const bool isAttack = pointer && pointer->type == CActionParam::kAttack;
    // Releasing the pointer makes `attack` the sole owner during the call; two owners would delete
    // the parameter twice.
    std::unique_ptr<CAttackParam> attack(isAttack ? static_cast<CAttackParam*>(pointer.release()) : nullptr);
    const int result = SerializeAttackParamPointer(flags, archive, name, attack, objFlags);
    // An attack goes back whatever the result, or it would be deleted with the local pointer. A
    // parameter of another class is saved as a null pointer and kept; on loading it is replaced,
    // even by null, unless the result is -1 or -2.
    if (isAttack || ((flags & jrx::kMDSLoad) && result != -2 && result != -1)) pointer = std::move(attack);
    return result;
}

namespace {

// The entry carries the holder's address as void*, so Holder must be the very type
// AttackParamEntry was called with.
template <typename Holder>
int AttackParamEntryStep(int flags, jrx::CMDSArchive& archive, jrx::SMDSName name, void* value, int objFlags, bool)
{
    return SerializeAttackParamPointer(flags, archive, tvk::CString(name.text), *static_cast<Holder*>(value), objFlags);
}

template <typename Holder>
jrx::SMDSEntry AttackParamEntry(const char* name, Holder& pointer)
{
    // One step serves for both saving and loading because the direction is read from the flags.
    // The entry keeps the address of `pointer`, which must therefore outlive it.
    return {name, &pointer, &AttackParamEntryStep<Holder>, &AttackParamEntryStep<Holder>, false, false};
}

}  // namespace

jrx::SMDSEntry AttackParamPointerField(const char* name, std::unique_ptr<CAttackParam>& pointer)
{
    return AttackParamEntry(name, pointer);
}

jrx::SMDSEntry AttackParamPointerField(const char* name, std::unique_ptr<CActionParam>& pointer)
{
    return AttackParamEntry(name, pointer);
}

int32_t CAttackParam::GetTargetUnitId() const
{
    // The id comes from the live unit and not from `targetUnitId`: with a saved id of 7 but
    // `targetUnit` still null, the answer is -1.
    return (toDo == kUnit || toDo == kUnitFromScript) && targetUnit ? targetUnit->id : -1;
}
