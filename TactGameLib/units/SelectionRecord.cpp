/*
 * Reads and writes the selection, its saved groups and the last move order as named records. Each
 * Serialize lists its fields once and hands them to the record helper, with nested records and
 * lists going through the same archive. Loaded id lists are then sorted and freed of duplicates,
 * and only after that does the selection run its own step for a finished load. The field names are
 * part of the stored form, so renaming one changes what is written and looked up.
 */
#include "TactGameLib/units/SelectionRecord.h"

#include <algorithm>

#include "TactGameLib/game/TactGame.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

// Sorting has to come first, because std::unique drops only neighbouring duplicates: 7, 3, 7
// becomes 3, 7, 7 and then 3, 7.
void SortIds(std::vector<int32_t>& ids)
{
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

}  // namespace

int SUnitInfo::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags)
{
    return jrx::MDSRecordOf(this, flags, archive, "SUnitInfo", name, objFlags, jrx::MDSField("unitId", unitId),
                            jrx::MDSField("planResult", planResult));
}

int SFormationInfo::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags)
{
    return jrx::MDSRecordOf(this, flags, archive, "SFormationInfo", name, objFlags,
                            jrx::MDSField("moveInFormation", moveInFormation),
                            jrx::MDSField("formationAngle", formationAngle), jrx::MDSField("adjustSpeed", adjustSpeed),
                            jrx::MDSField("mainUnitId", mainUnitId));
}

int SMoveToInfo::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags)
{
    return jrx::MDSRecordOf(this, flags, archive, "SMoveToInfo", name, objFlags,
                            jrx::MDSRecordField("targetField", targetField, jrx::kMDSReceived),
                            jrx::MDSField("targetIsDoor", targetIsDoor), jrx::MDSField("doorId", doorId),
                            jrx::MDSVec3Field("dirVec", &dirVec.x),
                            jrx::MDSRecordField("formationInfo", formationInfo, jrx::kMDSReceived),
                            jrx::MDSField("unitInfos", unitInfos, true));
}

int SavedSelection::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags)
{
    return jrx::MDSRecordOf(this, flags, archive, "SavedSelection", name, objFlags, jrx::MDSField("isValid", isValid),
                            jrx::MDSField("mainUnitId", mainUnitId), jrx::MDSField("unitsIds", unitsIds, true));
}

// Works on a state that refers to the caller's lists, which is why a load can fill and sort them
// through a const reference. The record carries the name CSelection, whoever calls.
int SerializeSelection(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags,
                       const SSelectionState& state)
{
    const int result = jrx::MDSRecordAs(jrx::MDSSaveForm(), flags, archive, "CSelection", name, objFlags,
                                        jrx::MDSField("unitsIds", state.unitsIds, true),
                                        jrx::MDSRecordField("lastMoveToInfo", state.lastMoveToInfo, jrx::kMDSReceived),
                                        jrx::MDSField("savedSelections", state.savedSelections, true));
    // Both bits are needed: a save must leave the order of the ids alone, and a load without the
    // group bit skips the sorting too.
    if ((flags & jrx::kMDSLoad) && (objFlags & jrx::kMDSGroup)) {
        SortIds(state.unitsIds);
        for (SavedSelection& group : state.savedSelections) SortIds(group.unitsIds);
    }
    return result;
}

// The selection of the battle keeps its units as pointers for now: the
// record goes through their ids, and a load selects the units that exist.
int CSelection::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags)
{
    // The braces bind this selection's own members, so a load writes straight into them.
    const int result = SerializeSelection(flags, archive, name, objFlags, {unitsIds, lastMoveToInfo, savedSelections});
    // The same condition as for the sorting, so AfterLoad finds unitsIds and the saved groups in
    // ascending order and without duplicates.
    if ((flags & jrx::kMDSLoad) && (objFlags & jrx::kMDSGroup)) AfterLoad();
    return result;
}
