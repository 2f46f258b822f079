#pragma once
// The element records of the factions ("Game/Configs/Strategic/Maps/
// Faction.txt") and of their diplomacy and meetings: relationship statuses
// and business items ("Diplomacy/RelationshipStatus.txt",
// "Diplomacy/BusinessItem.txt") and the lines of meetings
// ("Events/MeetingItem.txt").
//
// Members are declared in memory order with the value a fresh record holds,
// which a field missing from a file keeps; numbers the tables leave open
// start at 0. Serialize lists the fields in file order. Members marked "not
// in the file" are never read or written; the after-read steps fill them.
#include "VyxLib/database/DatabaseRecord.h"
#include "tvk/strings/MLString.h"
#include "tvk/strings/String.h"

// A faction of the strategic game.
struct SubFaction {
    int index = -1;     // not in the file: the position its table's numbering sets
    int id = -1;        // also the number in the key of the name text
    tvk::CString name;  // source of `side`; squads name their faction by it
    bool isinteligent = false;
    float aggresiveness = 0.0f;      // how fast it spreads and how readily it attacks
    float communicativeness = 1.0f;  // how often it makes diplomatic offers
    tvk::CString g_factioniconid;
    float confidence = 0.0f;          // how long it holds on in a war
    tvk::CString g_diplomacyimageid;  // its picture in the diplomacy window; empty for none
    tvk::CMLString nameText;          // not in the file: "%03d::name" in section "Faction"
    // Not in the file: the game side of the name (0 "None", 1 "Humans" ... 9
    // "Zealots"), -1 for any other name, which no side lookup finds.
    int side = -1;
    float strbasic = 0.0f;  // the terms of the faction's strength
    float strperday = 0.0f;
    float strperplayerterr = 0.0f;
    float strperfactionterr = 0.0f;
    float strperplayerlevel = 0.0f;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    // Fills the name text, then the side from the name.
    void OnLoaded(int objectFlags);

    const tvk::CMLString& GetNameText() const { return nameText; }
    float GetStrBasic() const { return strbasic; }
    float GetStrPerDay() const { return strperday; }
    float GetStrPerPlayerTerr() const { return strperplayerterr; }
    float GetStrPerPlayerLevel() const { return strperplayerlevel; }
};

// The kinds of relationship a status belongs to.
enum ERelationshipKind { rkOther = 0, rkWar = 1, rkPeace = 2, rkAlliance = 3 };

// A relationship between a faction and the player's side.
struct SubRelationshipstatus {
    int id = 0;
    tvk::CString name;        // the strategic game sets statuses by it
    tvk::CString type;        // "war", "peace" or "alliance", exactly
    tvk::CMLString nameText;  // not in the file: "%03d::name" in section "RelationshipStatus"

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    // Fills the name text.
    void OnLoaded(int objectFlags);
    // The kind of `type`; rkOther for any other text.
    ERelationshipKind GetKind() const;
};

// What a business item trades: the value of commoditytype.
enum ECommodityKind { ckStatus = 0, ckEquipment = 1, ckSource = 2, ckTerritory = 3, ckOther = 4 };

// One thing a diplomacy contract trades.
struct SubBusinessitem {
    int id = 0;
    tvk::CString name;     // shown when the pack lacks the item's text
    bool isoffer = false;  // the faction gives it to the player's side (else asks for it)
    tvk::CString commoditytype;
    int commodityKind = ckOther;      // not in the file: from commoditytype, exactly
    tvk::CString equipmentid;         // the item template an equipment item trades, by name
    int equipmentcount = 0;           // of those items
    tvk::CString sourceid;            // the resource a source item trades, by name
    int sourcecount = 0;              // of that resource
    int relationshipstatusIndex = 0;  // in the RelationshipStatus table: what a status item sets
    // Not in the file: "%03d::name" in section "BusinessItem", or the name
    // when the pack lacks it. Equipment and territory items use its wide
    // text as a format (the equipment's name and count, the territory's name).
    tvk::CMLString nameText;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    // Fills the name text, then the commodity kind.
    void OnLoaded(int objectFlags);

    bool IsOffer() const { return isoffer; }
    int GetCommodityKind() const { return commodityKind; }
    const tvk::CMLString& GetNameText() const { return nameText; }
};

// One line of a meeting, a scripted dialogue.
struct SubMeetingitem {
    int id = 0;
    tvk::CString name;         // meetings list their lines by it
    bool ischaracter = false;  // a character's line (else the video's)
    tvk::CString characterid;  // the character template that speaks it, by name
    tvk::CString s_soundid;    // sound played with the line; empty for none
    int windowtype = 0;
    int windowKind = 0;      // not in the file: the dialog window that plays it (11 plays in 6, 12 in 7)
    tvk::CString v_videoid;  // model shown for a line that is not a character's
    tvk::CMLString text;     // not in the file: "%03d::text" in section "MeetingItem"

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    // Fills the text, then the window kind; a kind outside the message
    // list's eleven slots is reported.
    void OnLoaded(int objectFlags);

    const tvk::CMLString& GetText() const { return text; }
};
