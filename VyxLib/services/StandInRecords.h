#pragma once
// The stand-ins of the game database, listed here in one place; each is
// replaced by the work that builds its subsystem, and the tables that hold
// them (VyxLib/database/Tables.h) do not change:
//   - this file (record serializers I and II, subsystems 13 and 14): the
//     element records of every table but the item templates (ItemTemplate.h),
//     the effects, effect types and groups (EffectRecords.h), the vehicles,
//     the experience levels, the sub-races and their armour entries
//     (SubraceArmour.h), the constants, the named graphics, the small item
//     tables (ItemTableRecords.h, ItemTables.h), the type lists of the
//     strategic layer and the units (TypeListRecords.h), the unit records
//     and trainings (UnitRecords.h), the characters (CharacterRecords.h),
//     the enemy units and sniper targets (EnemyUnitRecords.h) and the
//     strategic, building, map and event records (StrategicRecords.h,
//     BuildingRecords.h, MapRecords.h, EventRecords.h), the tutorial
//     windows (TutorialWindowList.h), the sources and source levels
//     (SourceTables.h) and the miscellaneous texts
//     (MiscellaneousTextList.h). The element records
//     have no fields yet, so the field loop skips their entries and table
//     counts and result codes are those of real files; each holds the
//     position its table's numbering sets;
//   - SStandInListStep (below): the list steps of the Building,
//     Objectivetype and Placepurposestype tables, which do
//     nothing yet;
//   - TableHolders.h (tables and access, subsystem 12): the holder classes
//     of the building, objective-type
//     and place-purpose tables, their derived fields at the defaults;
//   - the two steps of CSharedData::LoadAll after the loads
//     (VyxLib/database/SharedData.cpp) that are empty or partial: the link
//     passes (but the armours' protection texts) and post pass 1 (the
//     business-item texts, with the strategic table records); so no string
//     id of a unit record is linked yet (SubArmour::armourTemplateIndex,
//     SubArmourMaterialSound::materialIndex and the others stay -1);
//   - EntityManager.h (shared game objects, subsystem 16): the story entity
//     manager's renamed items.
#include "VyxLib/database/DatabaseTable.h"
#include "tvk/strings/String.h"

namespace db {

// A record named `Name` whose fields are not declared yet.
template <SFixedName Name>
struct SStandInRecord {
    int index = -1;  // position in its table, set by the table's numbering (unused in sub-records)

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
    {
        return DBRecord(this, flags, archive, Name.text, fieldName, objectFlags);
    }
};

// A table's list step that is not built yet.
struct SStandInListStep : SNoListStep {};

}  // namespace db

// Element records of the tables.
using SubTerritory = db::SStandInRecord<"SubTerritory">;
using SubMeetingitem = db::SStandInRecord<"SubMeetingitem">;
using SubFaction = db::SStandInRecord<"SubFaction">;
using SubTechnologyorigin = db::SStandInRecord<"SubTechnologyorigin">;
using SubObjectivetype = db::SStandInRecord<"SubObjectivetype">;
using SubBusinessitem = db::SStandInRecord<"SubBusinessitem">;
using SubRelationshipstatus = db::SStandInRecord<"SubRelationshipstatus">;
using SubAttribute = db::SStandInRecord<"SubAttribute">;
