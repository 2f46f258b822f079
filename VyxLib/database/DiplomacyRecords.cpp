/*
 * Binds the faction, relationship, business item and meeting line records to the fields of their
 * files, and derives after a read what the files do not hold. Each Serialize passes its
 * name-and-member pairs to one DBRecord call and returns that call's result. Each OnLoaded builds
 * a text key from id, so id must be read first; words such as a faction's name or an item's
 * commoditytype become numbers through shared name tables.
 */
#include "VyxLib/database/DiplomacyRecords.h"

#include "VyxLib/database/EnumerationNames.h"
#include "VyxLib/database/RecordText.h"
#include "tvk/report/LogFacility.h"

using db::DBRecord;
using jrx::MDSField;

int SubFaction::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    // The quoted strings are the files' own keys, odd spellings included. Renaming a member is
    // harmless, but changing a string leaves its field unread and the member at its default.
    return DBRecord(this, flags, archive, "SubFaction", fieldName, objectFlags, MDSField("id", id),
                    MDSField("name", name), MDSField("isinteligent", isinteligent),
                    MDSField("aggresiveness", aggresiveness), MDSField("communicativeness", communicativeness),
                    MDSField("g_factioniconid", g_factioniconid), MDSField("confidence", confidence),
                    MDSField("g_diplomacyimageid", g_diplomacyimageid), MDSField("strbasic", strbasic),
                    MDSField("strperday", strperday), MDSField("strperplayerterr", strperplayerterr),
                    MDSField("strperfactionterr", strperfactionterr), MDSField("strperplayerlevel", strperplayerlevel));
}

void SubFaction::OnLoaded(int)
{
    // The number is padded to three digits: id 7 asks for "007::name", id 1000 for "1000::name".
    db::FillRecordText(nameText, "%03d::name", id, "Faction");
    // The lookup below leaves its target alone when the name is unknown, so without this reset a
    // record loaded again under such a name would keep its earlier side.
    side = -1;
    db::SetKindFromName(db::ENameTable::kFactionSide, name.CStr(), side);
}

int SubRelationshipstatus::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName,
                                     int objectFlags)
{
    return DBRecord(this, flags, archive, "SubRelationshipstatus", fieldName, objectFlags, MDSField("id", id),
                    MDSField("name", name), MDSField("type", type));
}

// The kind is not stored here; GetKind works it out from type on each call.
void SubRelationshipstatus::OnLoaded(int) { db::FillRecordText(nameText, "%03d::name", id, "RelationshipStatus"); }

ERelationshipKind SubRelationshipstatus::GetKind() const
{
    // The starting value is the answer for any text the table lacks: "war" gives 1, "War" stays 0.
    int kind = rkOther;
    db::SetKindFromName(db::ENameTable::kRelationship, type.CStr(), kind);
    // The cast relies on the name table using the enum's numbers, so the two must change together.
    return static_cast<ERelationshipKind>(kind);
}

int SubBusinessitem::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    // relationshipstatusIndex is a position, so reordering the status table changes what an item
    // refers to; equipmentid and sourceid are names and survive reordering.
    return DBRecord(this, flags, archive, "SubBusinessitem", fieldName, objectFlags, MDSField("id", id),
                    MDSField("name", name), MDSField("isoffer", isoffer), MDSField("commoditytype", commoditytype),
                    MDSField("equipmentid", equipmentid), MDSField("equipmentcount", equipmentcount),
                    MDSField("sourceid", sourceid), MDSField("sourcecount", sourcecount),
                    MDSField("relationshipstatusIndex", relationshipstatusIndex));
}

void SubBusinessitem::OnLoaded(int)
{
    // An item the pack lacks is shown by its name rather than its key.
    if (!db::FillRecordText(nameText, "%03d::name", id, "BusinessItem")) {
        nameText.Assign(name.CStr());
        // The wide part is what FormatEquipmentTexts later reads as its format, so it has to be
        // rebuilt from the name just assigned.
        nameText.WidenPlain();
    }
    db::SetKindFromName(db::ENameTable::kCommodity, commoditytype.CStr(), commodityKind);
}

int SubMeetingitem::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return DBRecord(this, flags, archive, "SubMeetingitem", fieldName, objectFlags, MDSField("id", id),
                    MDSField("name", name), MDSField("ischaracter", ischaracter), MDSField("characterid", characterid),
                    MDSField("s_soundid", s_soundid), MDSField("windowtype", windowtype),
                    MDSField("v_videoid", v_videoid));
}

void SubMeetingitem::OnLoaded(int)
{
    db::FillRecordText(text, "%03d::text", id, "MeetingItem");
    // The message panel has no windows 11 and 12: those lines play in its windows 6 and 7.
    windowKind = windowtype == 11 ? 6 : windowtype == 12 ? 7 : windowtype;
    // The strategic game's message list has eleven dialog slots; it treats
    // a line for any other as unknown.
    constexpr int kDialogSlots = 11;
    // Kinds 0 to 10 pass: windowtype 12 has become 7 and is accepted, while 13 stays 13 and is
    // logged. The record keeps its kind either way.
    if (windowKind < 0 || windowKind >= kDialogSlots)
        tvk::LogPrintf("game database: meeting item \"%s\" has windowtype %d, which no dialog slot shows\n",
                       name.CStr(), windowtype);
}
