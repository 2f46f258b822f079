#include "TactGameLib/services/ActionParamRecords.h"

#include <algorithm>
#include <cstdint>

#include "TactGameLib/units/AttackParam.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

// The counter after a record with `savedLastId` and `id`: the saved value,
// raised above every id read under that same saved value. The records of
// one save all hold one counter value, so an edited id anywhere in it
// raises the counter for all of them.
int32_t CounterAfter(int32_t savedLastId, int32_t id)
{
    static int32_t previousSaved = 0;
    static int32_t floor = 0;
    const int32_t next = id < INT32_MAX ? id + 1 : id;
    floor = savedLastId == previousSaved ? std::max(floor, next) : next;
    previousSaved = savedLastId;
    return std::max(savedLastId, floor);
}

}  // namespace

namespace standin {

int SerializeActionParam(CActionParam& param, int flags, jrx::CMDSArchive& archive, const tvk::CString& name,
                         int objFlags)
{
    int32_t lastId = CActionParam::lastId;
    const int result =
        jrx::MDSRecordOf(&param, flags, archive, "CActionParam", name, objFlags, jrx::MDSField("lastId", lastId),
                         jrx::MDSField("id", param.id), jrx::MDSField("type", param.type));
    if (result == 0 && (flags & jrx::kMDSLoad) && (objFlags & jrx::kMDSGroup))
        CActionParam::lastId = CounterAfter(lastId, param.id);
    return result;
}

int SerializeAttackParam(CAttackParam& param, int flags, jrx::CMDSArchive& archive, const tvk::CString& name,
                         int objFlags)
{
    SActionParamPart base{param};
    return jrx::MDSRecordOf(
        &param, flags, archive, "CAttackParam", name, objFlags,
        jrx::MDSRecordField("actionParam", base, jrx::kMDSReceived), jrx::MDSField("toDo", param.toDo),
        jrx::MDSField("targetUnitId", param.targetUnitId), jrx::MDSRecordField("targetField", param.targetField),
        jrx::MDSVec3Field("targetPoint", &param.targetPoint.x), jrx::MDSVec3Field("dirPoint", &param.dirPoint.x),
        jrx::MDSField("registered", param.registered), jrx::MDSField("hit", param.hit),
        jrx::MDSField("pelletCount", param.pelletCount), jrx::MDSField("round", param.round),
        jrx::MDSField("hitTargetUnitId", param.hitTargetUnitId), jrx::MDSField("matId", param.matId),
        jrx::MDSField("twoWeaponsUsed", param.twoWeaponsUsed), jrx::MDSField("criticalHit", param.criticalHit),
        jrx::MDSField("isDelayedAttack", param.isDelayedAttack), jrx::MDSField("sniperTargetId", param.sniperTargetId),
        jrx::MDSField("sniperTargetItemId", param.sniperTargetItemId));
}

}  // namespace standin
