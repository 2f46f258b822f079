#pragma once
// The element records of three strategic tables: the territory templates of
// the globe ("Game/Configs/Strategic/Maps/Territory.txt"), the objectives a
// mission can have ("Maps/ObjectiveType.txt") and the origins of research
// topics ("Research/TechnologyOrigin.txt").
//
// Members are declared in memory order with the value a fresh record holds,
// which a field missing from a file keeps; numbers the tables leave open
// start at 0. Serialize lists the fields in file order, which differs from
// the memory order: an entry that comes after the last field in file order
// ends the record. Members marked "not in the file" are never read or
// written.
#include "VyxLib/database/DatabaseRecord.h"
#include "tvk/strings/MLString.h"
#include "tvk/strings/String.h"

// A territory of the globe, the template the strategic game builds its
// territory from.
struct SubTerritory {
    int id = 0;                // also the number in the key of the name text
    tvk::CString name;         // the territory's, and how its slot locations are found
    tvk::CMLString nameText;   // not in the file
    int terraintypeIndex = 0;  // in the TerrainType table
    float altitude = 0.0f;     // added to the hostility of its missions
    tvk::CString majorsource;  // the resource of the major mine ("Fuel" ... "Crystals")
    tvk::CString minorsource;  // of the minor mine
    // Not in the file: whether each source names a mine, and the mine's slot
    // position (-1 for none).
    bool majorSourceValid = false;
    bool minorSourceValid = false;
    int majorSourcePosition = -1;
    int minorSourcePosition = -1;
    bool excavation = false;
    bool gate = false;           // the territory holds a gate
    bool isDunmoor = false;      // not in the file: one of the two story territories
    bool isSolmerePeak = false;  // not in the file: the other
    // Spreading marks: 1 makes the territory a place where that side may arrive.
    int humanspreading = 0;
    int vorekanrebelspreading = 0;
    int vorekanrevengespreading = 0;
    int veskaranspreading = 0;
    int beastspreading = 0;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    // Derives the mine positions from the two sources (SourcePositionFromName),
    // fills the name text and flags the two story territories, whatever the
    // object flags.
    void OnLoaded(int objectFlags);
    // The displayed name: the one the story gave this territory (the entity
    // manager's renamed territories), else nameText, also while no entity
    // manager exists.
    const tvk::CMLString& GetName() const;
    // The spreading mark of game side `side` (EGameSide): the humans, the
    // Veskarans, the two Vorekan sides and the ferals have one; 0 for every
    // other side.
    int GetSpreading(int side) const;
};

// An objective a mission can have, with its weights for the four kinds of
// mission.
struct SubObjectivetype {
    int id = -1;        // also the number in the keys of the texts
    int index = -1;     // not in the file: the position its table's numbering sets
    tvk::CString name;  // the program finds ten objectives by it ("kill_all", "reach" ...)
    float defense = 0.0f;
    float attack = 0.0f;
    float helpdefense = 0.0f;
    float helpattack = 0.0f;
    float milexp = 0.0f;             // factor of the military experience a mission awards
    tvk::CMLString nameText;         // not in the file: "%03d::name" in section "ObjectiveType"
    tvk::CMLString descriptionText;  // not in the file: "%03d::description" likewise

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    // Fills the description text, then the name text.
    void OnLoaded(int objectFlags);
    // The weight for `metatype` (EObjectiveMetatype); 0 for a value that is none of the four.
    float GetWeight(int metatype) const;
};

// Where a research topic comes from.
struct SubTechnologyorigin {
    int id = -1;                  // also the number in the key of the name text
    tvk::CString name;            // effects name origins by it
    tvk::CString g_originiconid;  // the icon the research window shows
    int index = -1;               // not in the file: the position its table's numbering sets
    tvk::CMLString nameText;      // not in the file
    int originKind = 9;           // not in the file: from the name

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    // Sets originKind from the name with object flags 1 (9 for a name that
    // is none of the nine origins), then fills the name text.
    void OnLoaded(int objectFlags);
    const tvk::CMLString& GetNameText() const { return nameText; }
};
