#pragma once
// Stand-ins for the holder classes of the game database's tables (subsystem
// 12: tables and access) whose fields beyond the list are filled by list
// steps and link passes: the fields, at their constructors' defaults, and
// stand-in list steps that leave them so, since the stand-in element records
// carry nothing to derive them from. Replace with the holders of subsystem
// 12 (a class of the same name, derived from its CDatabaseTable with itself
// as the list step when it has one); CSharedData does not change.
#include <array>
#include <vector>

#include "VyxLib/database/BuildingRecords.h"
#include "VyxLib/database/DatabaseTable.h"
#include "VyxLib/database/StrategicRecords.h"
#include "VyxLib/services/StandInRecords.h"

// The building table and the two lists a link pass derives from it. The
// table releases its buildings' work sounds when it goes.
struct CBuildingList : db::CDatabaseTable<SubBuilding, "Building", db::SStandInListStep> {
    CBuildingList() = default;
    CBuildingList(const CBuildingList&) = delete;
    CBuildingList& operator=(const CBuildingList&) = delete;
    ~CBuildingList()
    {
        for (const SubBuilding& building : list) building.ReleaseWorkSound();
    }
    std::vector<int> derivedFirst;
    std::vector<int> derivedSecond;
};

// The objective types and the cached index of "reach" (-1 for none).
struct CObjectiveTypeList : db::CDatabaseTable<SubObjectivetype, "Objectivetype", db::SStandInListStep> {
    int reachIndex = -1;
};

// The place purposes and the cached indices of 24 named purposes (-1 for none).
struct CPlacePurposeTypeList : db::CDatabaseTable<SubPlacepurposestype, "Placepurposestype", db::SStandInListStep> {
    static constexpr int kNamed = 24;
    CPlacePurposeTypeList() { named.fill(-1); }
    std::array<int, kNamed> named;
};
