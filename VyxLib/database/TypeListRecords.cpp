/*
 * Reads and writes the small type records and completes them after a load. Serialize passes the
 * stored fields to DBRecord under the record's class name, and OnLoaded, where a record has one,
 * turns the name into a kind number. Kinds and indexes are not among the stored fields, so a
 * loaded record has only their defaults until a later step sets them. Situations also have their
 * two counts brought into range.
 */
#include "VyxLib/database/TypeListRecords.h"

#include "VyxLib/database/EnumerationNames.h"
#include "tvk/report/LogFacility.h"

using jrx::MDSField;

int SubTerritorySlotName::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName,
                                    int objectFlags)
{
    return db::DBRecord(this, flags, archive, "SubTerritorySlotName", fieldName, objectFlags, MDSField("id", id),
                        MDSField("text_id", text_id), MDSField("model", model),
                        MDSField("model_selected_1", model_selected_1), MDSField("model_selected_2", model_selected_2));
}

int SubStationtype::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return db::DBRecord(this, flags, archive, "SubStationtype", fieldName, objectFlags, MDSField("id", id),
                        MDSField("name", name), MDSField("isscientific", isscientific));
}

// Kinds come from names only in the database's own loads (object flags 1).
void SubStationtype::OnLoaded(int objectFlags)
{
    // With other object flags the kind keeps the value it had, 0 in a fresh record.
    if (objectFlags == db::kDBObjectFlags) db::SetKindFromName(db::ENameTable::kStationType, name.CStr(), kind);
}

int SubGroundtype::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    // The two terrain ids are stored as plain numbers; nothing here checks that a terrain type
    // with that id exists.
    return db::DBRecord(this, flags, archive, "SubGroundtype", fieldName, objectFlags, MDSField("id", id),
                        MDSField("name", name), MDSField("terraintypeid", terraintypeid),
                        MDSField("altterraintypeid", altterraintypeid));
}

int SubTerraintype::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return db::DBRecord(this, flags, archive, "SubTerraintype", fieldName, objectFlags, MDSField("id", id),
                        MDSField("name", name), MDSField("g_iconbasicid", g_iconbasicid),
                        MDSField("g_iconlowterrid", g_iconlowterrid), MDSField("g_iconhighterrid", g_iconhighterrid));
}

int SubEnemyunittype::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return db::DBRecord(this, flags, archive, "SubEnemyunittype", fieldName, objectFlags, MDSField("id", id),
                        MDSField("name", name));
}

// Ignores the object flags, unlike the station type, so the kind follows the name on every load.
void SubEnemyunittype::OnLoaded(int) { db::SetKindFromName(db::ENameTable::kEnemyUnitType, name.CStr(), kind); }

int SubSituation::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return db::DBRecord(this, flags, archive, "SubSituation", fieldName, objectFlags, MDSField("id", id),
                        MDSField("name", name), MDSField("videoalternatives", videoalternatives),
                        MDSField("isloop", isloop), MDSField("soundalternatives", soundalternatives));
}

namespace {

// `count` refers to a member of `situation` itself, so the correction lands in the record;
// `situation` is needed only for its name in the message.
void HoldAlternatives(const SubSituation& situation, const char* field, int& count)
{
    // Both limits are allowed: 0 and 64 pass without a message, 65 becomes 64 and -3 becomes 0.
    if (count >= 0 && count <= SubSituation::kMaxAlternatives) return;
    const int held = count < 0 ? 0 : SubSituation::kMaxAlternatives;
    // Logged before the assignment, while `count` still holds the number from the file.
    tvk::LogPrintf("\"Units/Configs/Situation.txt\": situation \"%s\" has %s %d, outside 0 to %d; %d is used\n",
                   situation.name.CStr(), field, count, SubSituation::kMaxAlternatives, held);
    count = held;
}

}  // namespace

void SubSituation::OnLoaded(int objectFlags)
{
    if (objectFlags == db::kDBObjectFlags) db::SetKindFromName(db::ENameTable::kSituation, name.CStr(), situationKind);
    // Outside the flag test, so the limits hold after every load, whereas the kind is set only by
    // the database's own.
    HoldAlternatives(*this, "videoalternatives", videoalternatives);
    HoldAlternatives(*this, "soundalternatives", soundalternatives);
}
