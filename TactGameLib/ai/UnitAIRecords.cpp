// The save records of a unit's AI: "SquadAI" of the unit (the tag the
// squad AI's record has too; the field chooses the reader), its combat data
// under the same tag, and its two tasks, both tagged "SquadUnitTask".
#include "TactGameLib/ai/UnitAI.h"
#include "TactGameLib/units/TactUnit.h"
#include "VyxLib/database/ItemTableRecords.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/Tables.h"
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

namespace {

// A weapon choice as the save holds it: its slot by the slot table's
// index (-1 for none), the item's place in that slot, the mode and the
// extra value.
struct SSavedWeaponChoice {
    int slot = -1, index = -1, mode = -1, extra = 0;

    explicit SSavedWeaponChoice(const WeaponChoice& choice)
        : slot(choice.slot ? choice.slot->index : -1), index(choice.index), mode(choice.mode), extra(choice.extra)
    {}

    // The choice read back; a slot index the table does not hold (a damaged
    // save, another database) reads as no choice.
    WeaponChoice Choice() const
    {
        const CNormalSlotList* slots = GetNormalSlotList();
        const SubNormalslot* slotTemplate = slots ? slots->GetItem(slot) : nullptr;
        return slotTemplate ? WeaponChoice{slotTemplate, index, mode, extra} : WeaponChoice{};
    }
};

}  // namespace

int UnitAI::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    int unitId = unit.id;
    // The weapons the AI weighs decide its next think: a battle loaded
    // without them thinks otherwise than the one saved. A save written
    // before they were saved loads with the choices the AI holds (none
    // for a new one), as then.
    SSavedWeaponChoice current(currentWeapon), considered(consideredWeapon), heal(healChoice);
    const int result = jrx::MDSRecordOf(
        this, flags, archive, "SquadAI", fieldName, objFlags, MDSField("unitId", unitId), MDSField("aiType", aiType),
        MDSField("thinkDelay", thinkDelay), jrx::MDSRecordField("combatData", combatData),
        jrx::MDSRecordField("squadTask", squadTask), jrx::MDSRecordField("task", task),
        MDSField("currentWeapon.slot", current.slot), MDSField("currentWeapon.index", current.index),
        MDSField("currentWeapon.mode", current.mode), MDSField("currentWeapon.extra", current.extra),
        MDSField("consideredWeapon.slot", considered.slot), MDSField("consideredWeapon.index", considered.index),
        MDSField("consideredWeapon.mode", considered.mode), MDSField("consideredWeapon.extra", considered.extra),
        MDSField("healChoice.slot", heal.slot), MDSField("healChoice.index", heal.index),
        MDSField("healChoice.mode", heal.mode), MDSField("healChoice.extra", heal.extra));
    if (result == 0 && (flags & jrx::kMDSLoad)) {
        currentWeapon = current.Choice();
        consideredWeapon = considered.Choice();
        healChoice = heal.Choice();
    }
    return result;
}
