#pragma once
// The map tables of the strategic layer ("Game/Configs/Strategic/Maps/"):
// the battle maps with their objectives ("Map.txt"), the scene templates
// ("SceneTemplate.txt"), the territory slot types ("TerritorySlotType.txt",
// not the slot names of "Game/Configs/Strategic/TerritorySlotType.txt") and
// the territory slot templates with their stations ("TerritorySlot.txt").
//
// Members are declared in the records' memory order with the value a fresh
// record holds, which a field missing from a file keeps; numbers the tables
// leave open start at 0. Serialize lists the fields in file order, so an
// entry that comes after the last field in that order ends the record. None
// of these records has an after-read step.
#include <vector>

#include "VyxLib/database/DatabaseRecord.h"
#include "VyxLib/database/TypeListRecords.h"
#include "tvk/strings/String.h"

// A kind of territory slot ("Maps/TerritorySlotType.txt").
using SubTerritoryslottype = db::SIdNameRecord<"SubTerritoryslottype">;

// The scene a map is built from.
struct SubScenetemplate {
    int id = 0;
    tvk::CString name;
    float developmentlevel = 0.0f;
    int placepurposestypeIndex = 0;  // in the PlacePurposesType table: the purpose the scene serves
    int groundtypeIndex = 0;         // in the GroundType table

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};

// An objective a mission on a map can have, with the script that runs it
// (written as "SubObjectivetype", the class name of the objective-type
// table's own, different record).
struct SObjective {
    int objectivetypeIndex = 0;  // in the ObjectiveType table
    tvk::CString scriptfile;     // the mission script
    int missiondescriptionid = 0;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};

// A battle map of the strategic layer.
struct SubMap {
    int id = 0;
    tvk::CString name;
    tvk::CString configfile;  // the tactical scene configuration
    float terraformlevel = 0.0f;
    int scenetemplateIndex = 0;                   // in the SceneTemplate table
    bool hasprevious = false;                     // a first-phase map comes before this one
    int previousmapIndex = 0;                     // in this table: the first-phase map, when hasprevious
    std::vector<SObjective> ListOfObjectivetype;  // a mission names its objective by position here

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};

// A station that can stand on a slot of a territory slot template, with its
// graphics there (written as "SubStation", the class name of the station
// table's own, different record).
struct TerritorySlotStation {
    tvk::CString stationid;  // a station by name
    float production = 0.0f;
    tvk::CString g_stationiconid;  // the slot's icon while the station stands
    tvk::CString g_modelinprogressid;
    tvk::CString g_modelid;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};

// A template of a territory slot.
struct SubTerritoryslot {
    int id = 0;
    tvk::CString name;
    tvk::CString g_iconid;
    tvk::CString g_modelid;
    int typeIndex = 0;  // the slot's type
    std::vector<TerritorySlotStation> ListOfStation;

    // The first station entry whose stationid is exactly `stationName`, null when none.
    const TerritorySlotStation* FindStation(const char* stationName) const;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};
