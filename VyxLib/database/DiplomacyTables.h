#pragma once
// The tables of the factions, their diplomacy and their meetings, with the
// lookups the strategic game makes in them. Lookups by name compare
// exactly, letter case included, and return the first match in table order.
#include <vector>

#include "VyxLib/database/BuildingRecords.h"
#include "VyxLib/database/DatabaseTable.h"
#include "VyxLib/database/DiplomacyRecords.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/StrategicRecords.h"

// The factions, numbered once read.
class CFactionList : public db::CDatabaseTable<SubFaction, "Faction", db::SNumberedByIndex<SubFaction>> {
public:
    // As GetItem, for callers that hold the index valid: a bad one is
    // logged (and gives null).
    const SubFaction* GetItemOrThrow(int index) const;
    // The first faction of game side `side` (EGameSide), -1 or null when none.
    int FindIndexBySide(int side) const { return FindIndexBy<&SubFaction::side>(side); }
    const SubFaction* FindBySide(int side) const { return GetItem(FindIndexBySide(side)); }
};

class CBusinessItemList : public db::CDatabaseTable<SubBusinessitem, "Businessitem"> {
public:
    // Once the whole database is read: the name text of each equipment item
    // whose equipmentid names an item template becomes its localised text
    // used as a format, with the template's shown name and, unless
    // equipmentcount is 1, the count. The plain part keeps the key.
    void FormatEquipmentTexts(const CItemTemplateList& templates);
};

class CDiplomacyContractList : public db::CDatabaseTable<SubDiplomacycontract, "Diplomacycontract"> {
public:
    // `indices` becomes the positions, in table order, of the contracts of
    // relationship status `statusIndex` whose factionid is exactly `factionId`.
    void FindIndices(std::vector<int>& indices, int statusIndex, const char* factionId) const;
};

class CRelationshipStatusList : public db::CDatabaseTable<SubRelationshipstatus, "Relationshipstatus"> {
public:
    int GetPeaceIndex() const { return FindIndex("Peace"); }
    int GetAllianceIndex() const { return FindIndex("Alliance"); }
    int GetCordialAllianceIndex() const { return FindIndex("CordialAlliance"); }
    int GetWildWarIndex() const { return FindIndex("WildWar"); }
};

using CMeetingItemList = db::CDatabaseTable<SubMeetingitem, "Meetingitem">;
using CMeetingList = db::CDatabaseTable<SubMeeting, "Meeting">;
