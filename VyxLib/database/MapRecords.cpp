/*
 * Describes the map tables' records to the archive and finds a station within a slot template.
 * Each Serialize hands DBRecord the record, its class name and its named fields in one call and
 * returns the result unchanged, so the order of the MDSField arguments is the order of the fields
 * in the file. FindStation searches the stations that SubTerritoryslot::Serialize lists as
 * ListOfStation.
 */
#include "VyxLib/database/MapRecords.h"

#include "VyxLib/database/DatabaseTable.h"

using db::DBRecord;
using jrx::MDSField;

int SubScenetemplate::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return DBRecord(this, flags, archive, "SubScenetemplate", fieldName, objectFlags, MDSField("id", id),
                    MDSField("name", name), MDSField("developmentlevel", developmentlevel),
                    MDSField("placepurposestypeIndex", placepurposestypeIndex),
                    MDSField("groundtypeIndex", groundtypeIndex));
}

int SObjective::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    // The class name given to the archive is this string, not the C++ type name, so renaming
    // SObjective must leave it as it is.
    return DBRecord(this, flags, archive, "SubObjectivetype", fieldName, objectFlags,
                    MDSField("objectivetypeIndex", objectivetypeIndex), MDSField("scriptfile", scriptfile),
                    MDSField("missiondescriptionid", missiondescriptionid));
}

int SubMap::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    // hasprevious stands before scenetemplateIndex here although the struct declares them the
    // other way round. The file's order counts, so don't sort these by the declaration.
    return DBRecord(this, flags, archive, "SubMap", fieldName, objectFlags, MDSField("id", id), MDSField("name", name),
                    MDSField("configfile", configfile), MDSField("terraformlevel", terraformlevel),
                    MDSField("hasprevious", hasprevious), MDSField("scenetemplateIndex", scenetemplateIndex),
                    MDSField("previousmapIndex", previousmapIndex),
                    MDSField("ListOfObjectivetype", ListOfObjectivetype, true));
}

int TerritorySlotStation::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName,
                                    int objectFlags)
{
    return DBRecord(this, flags, archive, "SubStation", fieldName, objectFlags, MDSField("stationid", stationid),
                    MDSField("production", production), MDSField("g_stationiconid", g_stationiconid),
                    MDSField("g_modelinprogressid", g_modelinprogressid), MDSField("g_modelid", g_modelid));
}

int SubTerritoryslot::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return DBRecord(this, flags, archive, "SubTerritoryslot", fieldName, objectFlags, MDSField("id", id),
                    MDSField("name", name), MDSField("g_iconid", g_iconid), MDSField("g_modelid", g_modelid),
                    MDSField("typeIndex", typeIndex), MDSField("ListOfStation", ListOfStation, true));
}

const TerritorySlotStation* SubTerritoryslot::FindStation(const char* stationName) const
{
    // A negative result means no match, as with an empty list, and must be tested before the cast
    // to size_t. The pointer returned goes into ListOfStation, so it holds only until that vector
    // is refilled or destroyed.
    const int found = db::FindFirstIndex<&TerritorySlotStation::stationid>(ListOfStation, stationName);
    return found < 0 ? nullptr : &ListOfStation[static_cast<size_t>(found)];
}
