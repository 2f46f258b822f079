#pragma once
// Stand-ins for the records of the battle's managers that the save root
// "TactGame" holds but whose classes do not save themselves yet: each
// writes and reads only the manager's simple fields. Replaced by the
// managers' own Serialize from "Tactical records I: cameras, field manager,
// slow projectiles, selection, sides and registered attacks" (CameraMng,
// FieldMng, CSlowProjectileMng, CSelection, CTactGameSideMng,
// CRegisteredAttackMng), "Tactical records III" (DoorMng, SquadMng) and
// "Tactical records IV" (UnitMng); until then doors, units, squads, sides
// and projectiles keep what the mission set-up made.
//
//   "CameraMng"            cameraType, prevType (the camera switched to it)
//   "FieldMng"             nothing yet
//   "DoorMng"              nothing yet
//   "UnitMng"              selectedEnemyId
//   "CTactGameSideMng"     nothing yet
//   "SquadMng"             playerSquadIndex, homingMissilesSquadIndex
//   "CRegisteredAttackMng" nothing yet
//   "CSlowProjectileMng"   nothing yet
//   "CSelection"           unitsIds (ids naming no unit are dropped)
//
// Also the post-load operations the managers do not have yet:
// UnitMng::ReplanUnits. Main thread only.
#include "jrxkit/core/streams/MDSArchive.h"

class CRegisteredAttackMng;
class CSelection;
class CSlowProjectileMng;
class CTactGameSideMng;
class CameraMng;
class DoorMng;
class FieldMng;
class SquadMng;
class UnitMng;

namespace rootstandin {

int SerializeCameraMng(CameraMng& cameras, int flags, jrx::CMDSArchive& archive, const tvk::CString& name,
                       int groupMask);
int SerializeFieldMng(FieldMng& fields, int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);
int SerializeDoorMng(DoorMng& doors, int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);
int SerializeUnitMng(UnitMng& units, int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);
int SerializeSideMng(CTactGameSideMng& sides, int flags, jrx::CMDSArchive& archive, const tvk::CString& name,
                     int groupMask);
int SerializeSquadMng(SquadMng& squads, int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);
int SerializeRegisteredAttackMng(CRegisteredAttackMng& attacks, int flags, jrx::CMDSArchive& archive,
                                 const tvk::CString& name, int groupMask);
int SerializeSlowProjectileMng(CSlowProjectileMng& projectiles, int flags, jrx::CMDSArchive& archive,
                               const tvk::CString& name, int groupMask);
int SerializeSelection(CSelection& selection, int flags, jrx::CMDSArchive& archive, const tvk::CString& name,
                       int groupMask);

// The active units' run-time plans for the current tick; recorded only.
void ReplanUnits(UnitMng& units);

}  // namespace rootstandin
