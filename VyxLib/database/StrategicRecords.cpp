/*
 * Lists, for each strategic record, the fields that go through the archive, and fills in the
 * members that are derived from them. Each Serialize hands its fields with their names to
 * DBRecord. The OnLoaded methods work from id or factionid, so they must run after those have been
 * read.
 */
#include "VyxLib/database/StrategicRecords.h"

#include "VyxLib/database/EnumerationNames.h"
#include "VyxLib/database/RecordText.h"

using db::DBRecord;
using jrx::MDSField;

int SubStation::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    // localizedName and localizedDescription are left out of the fields; OnLoaded fills them from
    // id.
    return DBRecord(this, flags, archive, "SubStation", fieldName, objectFlags, MDSField("id", id),
                    MDSField("timetobuild", timetobuild), MDSField("name", name), MDSField("typeIndex", typeIndex),
                    MDSField("sourceIndex", sourceIndex), MDSField("upgradeofstationIndex", upgradeofstationIndex),
                    MDSField("ListOfPrerequisity", ListOfPrerequisity, true));
}

void SubStation::OnLoaded(int)
{
    // The id is padded to at least three digits: 7 gives the key "007::name", while 1000 gives
    // "1000::name". Changing a record's id therefore also changes which texts it gets.
    db::FillRecordText(localizedName, "%03d::name", id, "Station");
    db::FillRecordText(localizedDescription, "%03d::description", id, "Station");
}

int SubDiplomacycontract::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName,
                                    int objectFlags)
{
    return DBRecord(this, flags, archive, "SubDiplomacycontract", fieldName, objectFlags, MDSField("id", id),
                    MDSField("name", name), MDSField("factionid", factionid), MDSField("iseasy", iseasy),
                    MDSField("ismedium", ismedium), MDSField("isveryhard", isveryhard), MDSField("ishard", ishard),
                    MDSField("relationshipstatusIndex", relationshipstatusIndex),
                    MDSField("ListOfBusinessitem", ListOfBusinessitem, true));
}

void SubDiplomacycontract::OnLoaded(int)
{
    // The archive holds the faction only as the text in factionid. gameSide is not among the
    // fields above, so it has to be worked out again after each load, whatever the object flags
    // are.
    db::SetKindFromName(db::ENameTable::kFactionSide, factionid.CStr(), gameSide);
}

int SubPlacepurposestype::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName,
                                    int objectFlags)
{
    return DBRecord(this, flags, archive, "SubPlacepurposestype", fieldName, objectFlags, MDSField("id", id),
                    MDSField("name", name), MDSField("isdefensive", isdefensive), MDSField("isslotfull", isslotfull),
                    MDSField("sciexp", sciexp), MDSField("tecexp", tecexp), MDSField("g_iconid", g_iconid),
                    MDSField("hostility", hostility), MDSField("hasexplicithostility", hasexplicithostility),
                    MDSField("territoryslottypeIndex", territoryslottypeIndex), MDSField("factionIndex", factionIndex),
                    MDSField("ListOfSubstitutes", ListOfSubstitutes, true));
}

void SubPlacepurposestype::OnLoaded(int)
{
    // Both texts use the same id and section and differ only in the key's ending, so id 12 looks
    // up "012::description" and "012::name".
    db::FillRecordText(localizedDescription, "%03d::description", id, "PlacePurposesType");
    db::FillRecordText(localizedName, "%03d::name", id, "PlacePurposesType");
}

int SubEntity::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    // The two lists pass through the same call as the plain fields, so a child entity or source
    // entry is stored within its entity's record.
    return DBRecord(this, flags, archive, "SubEntity", fieldName, objectFlags, MDSField("id", id),
                    MDSField("name", name), MDSField("typeIndex", typeIndex),
                    MDSField("ListOfChildEntity", ListOfChildEntity, true),
                    MDSField("ListOfSource", ListOfSource, true));
}
