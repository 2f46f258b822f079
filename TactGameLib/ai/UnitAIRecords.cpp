// The save records of a unit's AI: "SquadAI" of the unit (the tag the
// squad AI's record has too; the field chooses the reader), its combat data
// under the same tag, and its two tasks, both tagged "SquadUnitTask".
#include "TactGameLib/ai/UnitAI.h"
#include "TactGameLib/units/TactUnit.h"
#include "jrxkit/core/streams/MDSRecord.h"

using jrx::MDSField;

int CombatData::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    return jrx::MDSRecordOf(
        this, flags, archive, "SquadAI", fieldName, objFlags, MDSField("combatAvailable", combatAvailable),
        MDSField("advanceNeed", advanceNeed), MDSField("allowedCombatMove", allowedCombatMove),
        MDSField("savedIds.myNearestEnemyId", myNearestEnemyId),
        MDSField("savedIds.bestEnemyForCurWeaponId", bestEnemyForCurWeaponId),
        MDSField("savedIds.bestEnemyForConsideredWeaponId", bestEnemyForConsideredWeaponId),
        MDSField("weaponChangeRecomended", weaponChangeRecomended), MDSField("weaponChanged", weaponChanged),
        MDSField("healingAvailable", healingAvailable), MDSField("savedIds.myBestHealTargetId", myBestHealTargetId));
}

int SquadUnitTask::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    return jrx::MDSRecordOf(this, flags, archive, "SquadUnitTask", fieldName, objFlags,
                            jrx::MDSRecordField("GenericTask", static_cast<GenericTask&>(*this)),
                            MDSField("type", type), MDSField("targetNodeId", targetNodeId),
                            MDSField("targetPassageId", targetPassageId),
                            jrx::MDSRecordField("targetField", targetField), MDSField("targetUnitId", targetUnitId),
                            MDSField("targetAreaId", targetAreaId), MDSField("moveStance", moveStance),
                            MDSField("squadOrder", squadOrder), MDSField("idealDist", idealDist));
}

int UnitAITask::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    return jrx::MDSRecordOf(
        this, flags, archive, "SquadUnitTask", fieldName, objFlags,
        jrx::MDSRecordField("GenericTask", static_cast<GenericTask&>(*this)), MDSField("fromSquad", fromSquad),
        MDSField("type", type), jrx::MDSRecordField("targetField", targetField),
        MDSField("targetDirection", targetDirection), MDSField("targetUnitId", targetUnitId),
        MDSField("enterOnlyLogicNodesIds", enterOnlyLogicNodesIds, true), MDSField("moveStance", moveStance),
        MDSField("idealDist", idealDist), MDSField("waitType", waitType), MDSField("waitTime", waitTime));
}

int UnitAI::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    int unitId = unit.id;
    return jrx::MDSRecordOf(this, flags, archive, "SquadAI", fieldName, objFlags, MDSField("unitId", unitId),
                            MDSField("aiType", aiType), MDSField("thinkDelay", thinkDelay),
                            jrx::MDSRecordField("combatData", combatData), jrx::MDSRecordField("squadTask", squadTask),
                            jrx::MDSRecordField("task", task));
}
