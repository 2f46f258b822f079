#include "TactGameLib/services/RootRecords.h"

#include "TactGameLib/camera/CameraMng.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/services/StandInCalls.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace rootstandin {

int SerializeCameraMng(CameraMng& cameras, int flags, jrx::CMDSArchive& archive, const tvk::CString& name,
                       int groupMask)
{
    int32_t type = cameras.GetCameraType(), previous = cameras.GetPrevType();
    const int result = jrx::MDSRecord(flags, archive, "CameraMng", name, groupMask, jrx::MDSField("cameraType", type),
                                      jrx::MDSField("prevType", previous));
    // Switching to the previous type first leaves it as the previous one.
    if (result == 0 && (flags & jrx::kMDSLoad)) {
        cameras.RefreshCameraPointers();
        cameras.SetCameraType(previous);
        cameras.SetCameraType(type);
    }
    return result;
}

int SerializeFieldMng(FieldMng&, int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    return jrx::MDSRecord(flags, archive, "FieldMng", name, groupMask);
}

int SerializeDoorMng(DoorMng&, int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    return jrx::MDSRecord(flags, archive, "DoorMng", name, groupMask);
}

int SerializeUnitMng(UnitMng& units, int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    return jrx::MDSRecord(flags, archive, "UnitMng", name, groupMask,
                          jrx::MDSField("selectedEnemyId", units.selectedEnemyId));
}

int SerializeSideMng(CTactGameSideMng&, int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    return jrx::MDSRecord(flags, archive, "CTactGameSideMng", name, groupMask);
}

int SerializeSquadMng(SquadMng& squads, int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    return jrx::MDSRecord(flags, archive, "SquadMng", name, groupMask,
                          jrx::MDSField("playerSquadIndex", squads.playerSquadIndex),
                          jrx::MDSField("homingMissilesSquadIndex", squads.homingMissilesSquadIndex));
}

int SerializeRegisteredAttackMng(CRegisteredAttackMng&, int flags, jrx::CMDSArchive& archive, const tvk::CString& name,
                                 int groupMask)
{
    return jrx::MDSRecord(flags, archive, "CRegisteredAttackMng", name, groupMask);
}

int SerializeSlowProjectileMng(CSlowProjectileMng&, int flags, jrx::CMDSArchive& archive, const tvk::CString& name,
                               int groupMask)
{
    return jrx::MDSRecord(flags, archive, "CSlowProjectileMng", name, groupMask);
}

int SerializeSelection(CSelection& selection, int flags, jrx::CMDSArchive& archive, const tvk::CString& name,
                       int groupMask)
{
    std::vector<int> ids;
    for (const TactUnit* unit : selection.units)
        if (unit) ids.push_back(unit->id);
    const int result =
        jrx::MDSRecord(flags, archive, "CSelection", name, groupMask, jrx::MDSField("unitsIds", ids, true));
    if (result != 0 || !(flags & jrx::kMDSLoad)) return result;
    selection.Clear();
    const UnitMng* units = TactGame::Exists() ? TactGame::GetUnitMng() : nullptr;
    for (const int id : ids)
        if (TactUnit* unit = units ? units->GetUnit(id) : nullptr) selection.units.push_back(unit);
    return 0;
}

void ReplanUnits(UnitMng&) { tactstandin::Record("UnitMng ReplanUnits"); }

}  // namespace rootstandin
