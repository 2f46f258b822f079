#pragma once
// The element records of four strategic tables: stations
// ("Game/Configs/Strategic/Entity/Station.txt"), diplomacy contracts
// ("Diplomacy/DiplomacyContract.txt"), the purposes a territory slot can be
// given ("Maps/PlacePurposesType.txt") and the story entities
// ("Entity/Entity.txt").
//
// Members are declared in memory order with the value a fresh record holds,
// which a field missing from a file keeps; numbers the tables leave open
// start at 0. Serialize lists the fields in file order (for a station
// "timetobuild" stands between "id" and "name", for a contract "isveryhard"
// before "ishard"). Members marked "not in the file" are never read or
// written.
#include <vector>

#include "VyxLib/database/DatabaseRecord.h"
#include "VyxLib/database/EventRecords.h"
#include "VyxLib/database/NestedRecords.h"
#include "tvk/strings/MLString.h"
#include "tvk/strings/String.h"

struct SubBuilding;
struct SubTechnology;

// A station that can be built on a territory slot.
struct SubStation {
    int id = -1;  // also the number in the keys of the texts
    tvk::CString name;
    int index = -1;                 // not in the file: the position its table's numbering sets
    float timetobuild = 0.0f;       // game days (the station table counts 864 ticks a day)
    int typeIndex = 0;              // in the StationType table
    int sourceIndex = 0;            // in the Source table
    int upgradeofstationIndex = 0;  // in this table: the station this one upgrades
    std::vector<int> ListOfPrerequisity;
    tvk::CMLString localizedName;         // not in the file: "%03d::name" in section "Station"
    tvk::CMLString localizedDescription;  // not in the file: "%03d::description" likewise

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    // Fills the two texts from the id.
    void OnLoaded(int objectFlags);
    // The build time in strategic ticks, 864 a game day.
    float GetTimeToBuildTicks() const { return timetobuild * 864.0f; }
};

// A contract a faction can offer, with the difficulties it appears in.
struct SubDiplomacycontract {
    int id = 0;
    tvk::CString name;
    tvk::CString factionid;               // the faction by name, source of gameSide
    int relationshipstatusIndex = 0;      // in the RelationshipStatus table
    std::vector<int> ListOfBusinessitem;  // in the BusinessItem table: what the contract trades
    // Not in the file: the game side of factionid (0 "None", 1 humans ... 9
    // the zealots' side). A name that is not one of the ten, letter case
    // included, leaves it as it was, so a new record's side is always valid.
    int gameSide = 0;
    bool iseasy = false;
    bool ismedium = false;
    bool ishard = false;
    bool isveryhard = false;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    // Sets gameSide from factionid.
    void OnLoaded(int objectFlags);
};

// A purpose a territory slot of a type and a faction can be given.
struct SubPlacepurposestype {
    int id = 0;  // also the number in the keys of the texts
    tvk::CString name;
    bool isdefensive = false;
    bool isslotfull = false;
    int territoryslottypeIndex = 0;  // in the Maps/TerritorySlotType table: the slot type it fits
    int factionIndex = 0;            // in the Faction table
    float sciexp = 0.0f;             // science experience
    float tecexp = 0.0f;             // technical experience
    tvk::CString g_iconid;
    int hostility = 0;
    bool hasexplicithostility = false;    // hostility is given explicitly
    tvk::CMLString localizedName;         // not in the file: "%03d::name" in section "PlacePurposesType"
    tvk::CMLString localizedDescription;  // not in the file: "%03d::description" likewise
    std::vector<SubSubstitute> ListOfSubstitutes;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    // Fills the two texts from the id, the description first.
    void OnLoaded(int objectFlags);
};

// A story entity. Its text and the members after typeIndex are filled once
// the whole database is read: the entity table's own step and the link
// passes.
struct SubEntity {
    int id = 0;
    tvk::CString name;                          // other tables name the entity by it
    tvk::CMLString localizedName;               // not in the file
    int typeIndex = 0;                          // in the EntityType table
    const SubEntitytype* entityType = nullptr;  // not in the file: the record at typeIndex, null when none
    const SubBuilding* building = nullptr;      // not in the file: the building of the entity's name
    const SubTechnology* technology = nullptr;  // not in the file: the technology of the entity's name
    std::vector<int> ListOfChildEntity;         // in this table
    std::vector<EntitySource> ListOfSource;     // the sources the entity requires

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};
