#pragma once
// The element records of the small vocabularies of the strategic layer and
// the units: territory slot names, station types, ground and terrain types
// ("Game/Configs/Strategic/..."), atomic skill types, detection groups,
// enemy unit types, families, squad types and unit situations
// ("Units/Configs/...").
//
// Members are declared with the value a fresh record holds; a field missing
// from a file keeps it. Members marked "not in the file" are never read or
// written: `index` is set by the table's numbering once a whole list is read
// (-1 before, and in every record of a list that failed), `kind` by the
// record's after-read step. Serialize lists the fields in file order.
#include "VyxLib/database/DatabaseRecord.h"
#include "tvk/strings/String.h"

// A kind of territory slot of the globe
// ("Game/Configs/Strategic/TerritorySlotType.txt"). No index member.
struct SubTerritorySlotName {
    int id = 0;
    tvk::CString text_id;           // localisation key of the slot's name
    tvk::CString model;             // globe model, not selected
    tvk::CString model_selected_1;  // selected
    tvk::CString model_selected_2;  // selected, second state

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};

// "Game/Configs/Strategic/Entity/StationType.txt".
struct SubStationtype {
    int id = 0;
    tvk::CString name;
    bool isscientific = false;
    int index = -1;  // not in the file
    int kind = 0;    // not in the file: set from the name with object flags 1

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    void OnLoaded(int objectFlags);
};

// "Game/Configs/Strategic/Maps/GroundType.txt". No index member.
struct SubGroundtype {
    int id = 0;
    tvk::CString name;
    int terraintypeid = 0;     // id of the terrain type
    int altterraintypeid = 0;  // id of the alternative terrain type

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};

// "Game/Configs/Strategic/Maps/TerrainType.txt": the three icon graphics of
// a terrain. No index member.
struct SubTerraintype {
    int id = 0;
    tvk::CString name;
    tvk::CString g_iconbasicid;
    tvk::CString g_iconlowterrid;
    tvk::CString g_iconhighterrid;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};

namespace db {

// An element record of an id and a name only, written under the class name
// `Name`.
template <SFixedName Name>
struct SIdNameRecord {
    int id = 0;
    tvk::CString name;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
    {
        return DBRecord(this, flags, archive, Name.text, fieldName, objectFlags, jrx::MDSField("id", id),
                        jrx::MDSField("name", name));
    }
};

// The element of a unit vocabulary: an id and a name, numbered by its table.
template <SFixedName Name>
struct SNamedTypeRecord : SIdNameRecord<Name> {
    SNamedTypeRecord() { this->id = -1; }  // a unit vocabulary's record without "id" names none
    int index = -1;                        // not in the file
};

}  // namespace db

using SubAtomicskilltype = db::SNamedTypeRecord<"SubAtomicskilltype">;  // "Units/Configs/AtomicSkillType.txt"
using SubDetectiongroup = db::SNamedTypeRecord<"SubDetectiongroup">;    // "Units/Configs/DetectionGroup.txt"
using SubFamily = db::SNamedTypeRecord<"SubFamily">;                    // "Units/Configs/Family.txt"
using SubSquadtype = db::SNamedTypeRecord<"SubSquadtype">;              // "Units/Configs/SquadType.txt"

// "Units/Configs/EnemyUnitType.txt".
struct SubEnemyunittype {
    static constexpr int kUnknownKind = 5;  // the kind of a name the enemy-unit list lacks
    int id = -1;
    tvk::CString name;
    int index = -1;           // not in the file
    int kind = kUnknownKind;  // not in the file: set from the name on every load

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    void OnLoaded(int objectFlags);
};

// A situation a unit speaks or plays a video in ("Units/Configs/Situation.txt").
// Its table overwrites `id` with the record's position after each load.
struct SubSituation {
    // Each count sizes one cell for every character, armour and unit, so a
    // huge one from a mod's table would fill the memory: a situation has a
    // handful of variants. Counts past it are reported and capped, negative
    // ones become 0.
    static constexpr int kMaxAlternatives = 64;

    int id = -1;
    tvk::CString name;
    int videoalternatives = 0;  // number of video variants
    bool isloop = false;
    int soundalternatives = 0;  // number of sound variants
    int situationKind = 0;      // not in the file: from the name with object flags 1

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    // The kind from the name; both counts held to 0 to kMaxAlternatives.
    void OnLoaded(int objectFlags);
};
