/*
 * Binds enemy unit templates and sniper target sets, with their nested entries, to their file
 * fields. Other records are referred to either by position, read directly, or by name, with a
 * separate index member that is linked later and so is not listed here. After a read, a unit gets
 * its localised name and an aimable item its hit kind.
 */
#include "VyxLib/database/EnemyUnitRecords.h"

#include "VyxLib/database/EnumerationNames.h"
#include "VyxLib/database/RecordText.h"

using db::DBRecord;
using jrx::MDSField;

int SubEquipment::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    // Slot, weapon, ammunition and item are all given by name, so reordering those tables does not
    // disturb the entries.
    return DBRecord(this, flags, archive, "SubEquipment", fieldName, objectFlags,
                    MDSField("normalslotid", normalslotid), MDSField("weaponid", weaponid), MDSField("ammoid", ammoid),
                    MDSField("ammocount", ammocount), MDSField("equipmentid", equipmentid));
}

int SubEnemyunit::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    // subraceIndex, experiencelevelIndex, typeIndex and ListOfTraining hold positions, so these do
    // depend on the order of their tables; the default armour is a name.
    return DBRecord(
        this, flags, archive, "SubEnemyunit", fieldName, objectFlags, MDSField("id", id), MDSField("name", name),
        MDSField("subraceIndex", subraceIndex), MDSField("defaultarmourStringId", defaultarmourStringId),
        MDSField("experiencelevelIndex", experiencelevelIndex), MDSField("typeIndex", typeIndex),
        MDSField("ListOfTraining", ListOfTraining, true), MDSField("ListOfEquipment", ListOfEquipment, true),
        MDSField("ListOfAttribute", ListOfAttribute, true));
}

// The load flags are ignored, so every load refreshes the text; id 12 asks for "012::name".
void SubEnemyunit::OnLoaded(int) { db::FillRecordText(localizedName, "%03d::name", id, "EnemyUnit"); }

int SubItem::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return DBRecord(this, flags, archive, "SubItem", fieldName, objectFlags, MDSField("id", id), MDSField("name", name),
                    MDSField("ifacebutton", ifacebutton), MDSField("relativesize", relativesize),
                    MDSField("temporaryeffectid", temporaryeffectid), MDSField("ishelperleg", ishelperleg),
                    MDSField("ishelperhead", ishelperhead), MDSField("ishelperhand", ishelperhand),
                    MDSField("ishelperbody", ishelperbody), MDSField("hiteffecttype", hiteffecttype));
}

// A word the table lacks leaves kind unchanged, which is 0 in a fresh item.
void SubItem::OnLoaded(int) { db::SetKindFromName(db::ENameTable::kHitEffect, hiteffecttype.CStr(), kind); }

int SubSnipertarget::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return DBRecord(this, flags, archive, "SubSnipertarget", fieldName, objectFlags, MDSField("id", id),
                    MDSField("name", name), MDSField("ifacecontainer", ifacecontainer),
                    MDSField("ListOfItem", ListOfItem, true));
}
