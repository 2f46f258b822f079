#pragma once
// The sub-race records of "Units/Configs/SubRace.txt" (the Subrace table).
//
// Loaded order-tolerantly, except that a missing "SubCamera" record stops
// the record with 1 (its list then fails with -6), since the camera is a
// nested record. The numbers and flags the file does not set start at 0.
#include <vector>

#include "VyxLib/database/DatabaseTable.h"
#include "VyxLib/database/NestedRecords.h"
#include "VyxLib/database/SubraceArmour.h"
#include "VyxLib/database/UnitRecords.h"
#include "tvk/strings/String.h"

// The kind of a sub-race name as the sub-race name table knows it: "Man" 0,
// "Woman" 1 ... "FireballSub" 19; "None" and every other name 20.
constexpr int kSubraceKindOther = 20;
int SubraceKindOf(const char* name);

struct SubSubrace {
    int id = -1;
    tvk::CString name;
    int ownIndex = -1;  // position in the Subrace table, set after the table is loaded
    tvk::CString raceid;
    int raceIndex = -1;  // in the Race table, linked after loading
    float size = 0.0f;
    int basehp = 0;
    float basespeed = 0.0f;
    float basecapacity = 0.0f;
    float basefallresistence = 0.0f;
    float stunrecovery = 0.0f;
    float temprecovery = 0.0f;
    bool isresurrectable = false;
    tvk::CString g_animationsid;
    int snipertargetIndex = 0;
    bool canmanipulate = false;
    float baseexp = 0.0f;
    int kind = 0;  // derived from the name on loading with object flags 1
    SubraceCamera camera;
    std::vector<SubDefaultAttribute> ListOfDefaultAttribute;
    std::vector<SubArmour> ListOfArmour;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    // With object flags exactly 1, derives the kind from the name.
    void OnLoaded(int objectFlags);

    // The position in ListOfArmour of the first entry whose armourStringId
    // is exactly `armourStringId`, -1 when none.
    int FindArmourIndex(const char* armourStringId) const;
    // The position in ListOfArmour of the first entry whose armour item
    // template (linked after loading) is `itemIndex`, -1 when none.
    int FindArmourIndexByItem(int itemIndex) const;
};

// The Subrace table numbers its records after loading.
class CSubRaceList : public db::CDatabaseTable<SubSubrace, "Subrace", db::SNumbered<&SubSubrace::ownIndex>> {
public:
    // The position of the first sub-race of `kind` (the sub-race name
    // table's numbers), -1 when none.
    int FindIndexByKind(int kind) const { return FindIndexBy<&SubSubrace::kind>(kind); }
    // The first sub-race of `kind`, null when none.
    const SubSubrace* GetByKind(int kind) const { return GetItem(FindIndexByKind(kind)); }
};
