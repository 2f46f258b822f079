// The save records of a squad's AI: "SquadAI", its "AlertLevelParams" and
// "SNI" entries, its task "SquadTask", and "GenericTask", the base part of
// every task record.
#include <algorithm>
#include <vector>

#include "TactGameLib/ai/SquadAI.h"
#include "jrxkit/core/streams/MDSRecord.h"
#include "tvk/report/LogFacility.h"

using jrx::MDSField;

// The derived records nest this one under "GenericTask", so its fields keep one layout in the save
// whichever task they belong to.
int GenericTask::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    return jrx::MDSRecordOf(this, flags, archive, "GenericTask", fieldName, objFlags, MDSField("changed", changed),
                            MDSField("finished", finished), MDSField("maxFailurePoints", maxFailurePoints),
                            MDSField("failurePoints", failurePoints), MDSField("hypFailurePoints", hypFailurePoints));
}

// The cast to the base makes the shared part a record of its own inside this one. Without it the
// field would resolve to SquadTask and its own Serialize.
int SquadTask::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    return jrx::MDSRecordOf(this, flags, archive, "SquadTask", fieldName, objFlags,
                            jrx::MDSRecordField("GenericTask", static_cast<GenericTask&>(*this)),
                            MDSField("type", type), MDSField("wait", wait), MDSField("targetNodeId", targetNodeId),
                            MDSField("targetPassageId", targetPassageId),
                            jrx::MDSRecordField("targetField", targetField), MDSField("targetUnitId", targetUnitId),
                            MDSField("targetAreaId", targetAreaId), MDSField("moveType", moveType));
}

// These are the ticks NodeScore weighs. An entry that was never filled holds -1000 in all three.
int SquadAI::NodeInfo::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    return jrx::MDSRecordOf(this, flags, archive, "SNI", fieldName, objFlags, MDSField("lastVisited", lastVisited),
                            MDSField("lastFailedToVisit", lastFailedToVisit), MDSField("lastSteppedOn", lastSteppedOn));
}

int SquadAI::AlertLevelParams::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName,
                                         int objFlags)
{
    return jrx::MDSRecordOf(this, flags, archive, "AlertLevelParams", fieldName, objFlags,
                            MDSField("assignedLogicNodesIds", assignedLogicNodesIds, true),
                            MDSField("assignedAreasIds", assignedAreasIds, true),
                            MDSField("assignedUnitId", assignedUnitId), MDSField("currentNodeId", currentNodeId),
                            MDSField("patrolType", patrolType), MDSField("squadMoveType", squadMoveType));
}

// This reports the level by itself, without a squad id. PostLoad runs DropMissing again over the
// AI's own four entries and names the squad in its message.
void SquadAI::AlertLevelParams::OnAfterLoad(int)
{
    if (DropMissing())
        tvk::LogPrintf("Tactical save: an alert level of a squad AI names missing nodes, areas or units\n");
}

// The quoted names are the keys of the save format and need not match the members: the two retreat
// ticks carry ".i". The unit lists, unitOrder and repeatRoleStep are not in the record. The lists
// hold raw pointers, which mean nothing in a later session, and are found again by the per-tick
// step.
int SquadAI::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    // The four levels stand in the record as an array; the AI keeps one
    // entry per level whatever the save holds.
    std::vector<AlertLevelParams> levels;
    // Only saving fills the vector. On loading it starts empty, so that its size afterwards is the
    // number of levels the save really held.
    if (flags & jrx::kMDSSave) levels.assign(alertLevelParams.begin(), alertLevelParams.end());
    const int result = jrx::MDSRecordOf(
        this, flags, archive, "SquadAI", fieldName, objFlags, MDSField("initialized", initialized),
        MDSField("role", role), MDSField("alertLevel", alertLevel), MDSField("prevAlertLevel", prevAlertLevel),
        MDSField("maxAlertLevel", maxAlertLevel), MDSField("alertLevelChangeTime", alertLevelChangeTime),
        MDSField("alertLevelParams", levels, true), MDSField("WinRatio", WinRatio), MDSField("actNodeId", actNodeId),
        MDSField("actPassageId", actPassageId), MDSField("curPatrolNodeId", curPatrolNodeId),
        MDSField("curPatrolAreaId", curPatrolAreaId), MDSField("lastPatrolNodeOrAreaTime", lastPatrolNodeOrAreaTime),
        MDSField("canMoveFreelyWhenRedAlert", canMoveFreelyWhenRedAlert),
        MDSField("canChangeWeapons", canChangeWeapons), MDSField("retreatThreshold", retreatThreshold),
        MDSField("finishRetreatTick.i", finishRetreatTick), MDSField("canRetreatAgainTick.i", canRetreatAgainTick),
        jrx::MDSRecordField("task", task), MDSField("canChangeAlertLevels", canChangeAlertLevels),
        MDSField("nodeInfos", nodeInfos),
        // The countdowns of the red step and the win ratio: a squad loaded
        // without them re-evaluated its combat at once, where the saved
        // battle waited (a save without them keeps the constructor's 0).
        MDSField("combatReevaluationCountdown", combatReevaluationCountdown),
        MDSField("winRatioCountdown", winRatioCountdown));
    // The smaller size bounds the copy in both directions. A save with two levels refills green
    // and orange and leaves brown and red as they were; from one with six, the last two are
    // ignored. The copy has to follow the record call, because the levels are read into the local
    // vector and not into the AI.
    if (flags & jrx::kMDSLoad)
        std::copy_n(levels.begin(), std::min(levels.size(), alertLevelParams.size()), alertLevelParams.begin());
    return result;
}
