#pragma once
// The planet's sources (resources) and their levels of abundance:
// "Game/Configs/Strategic/Entity/Source.txt" and "Entity/SourceLevel.txt".
// A story entity's source entries name both by position.
#include "VyxLib/database/DatabaseTable.h"
#include "tvk/strings/MLString.h"
#include "tvk/strings/String.h"

// Source kinds, from a source's name.
enum ESourceKind {
    skNone = 0,
    skWater = 1,
    skFuel = 2,
    skMetal = 3,
    skNoble = 4,
    skCrystals = 5,
    skChemicals = 6,
    skEnergy = 7,
    skUnknown = 8,  // any other name
};

// The ESourceKind of `name`, exact comparison; skUnknown for other names.
int SourceKindFromName(const char* name);

// A named level of a source's abundance.
struct SubSourcelevel {
    int id = 0;  // the number in the key of the name
    tvk::CString name;
    float treshold = 0.0f;  // amounts above it have this level (see GetLevelForAmount)
    // Not in the file: the level's ESourceLevel, 0 "None" .. 7 "Opulent",
    // from the name with object flags 1; a name outside those eight leaves it.
    int levelKind = 0;
    tvk::CMLString nameText;  // not in the file: "%03d::name" in section "SourceLevel"

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    void OnLoaded(int objectFlags);
};

// A kind of source of the planet.
struct SubSource {
    int id = 0;  // the number in the keys of the texts
    tvk::CString name;
    int sourceKind = skUnknown;      // not in the file: SourceKindFromName(name) with object flags 1
    tvk::CMLString descriptionText;  // not in the file: "%03d::description" in section "Source"
    tvk::CMLString nameText;         // not in the file: "%03d::name" likewise
    tvk::CMLString tooltipText;      // not in the file: "%03d::tooltip" likewise
    tvk::CString g_sourceiconid;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    void OnLoaded(int objectFlags);
};

class CSourceLevelList : public db::CDatabaseTable<SubSourcelevel, "Sourcelevel"> {
public:
    // The levelKind of row `index`, 0 outside the table.
    int GetLevelKind(int index) const;
    // The levelKind of the row with the greatest non-negative treshold below
    // `amount` (the later of equal ones); 0 when no treshold is below it.
    int GetLevelForAmount(float amount) const;
};

class CSourceList : public db::CDatabaseTable<SubSource, "Source"> {
public:
    // The sourceKind of row `index`, 0 outside the table.
    int GetSourceKind(int index) const;
    // The first source of ESourceKind `kind`, null when none.
    const SubSource* FindByKind(int kind) const { return GetItem(FindIndexBy<&SubSource::sourceKind>(kind)); }
};
