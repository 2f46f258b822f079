#pragma once
// The element records of the unit vocabularies in "Units/Configs/": unit
// attributes (Attribute.txt), atomic skills (AtomicSkill.txt), skills (Skill.txt), visibility types
// (VisibilityType.txt), squads (Squad.txt) and races (Race.txt), with the
// detection entries of a race, the trainings (Training.txt) and the camera
// of a sub-race (written "SubCamera" inside a "SubSubrace").
//
// All read order-tolerantly. Members are declared with the value a fresh
// record holds (a field missing from a file keeps it; values the files
// always give start at 0). Members marked "not in the file" are never read
// or written: `index` is set by the table's numbering once a whole list is
// read, the other index members by the link passes (-1 until then, and when
// no record bears the name), kinds and texts by the record's after-read
// step. Serialize lists the fields in file order.
//
// "Skill" and "Race" are the class names of both these elements and their
// tables' list records, and "SubVisibilitytype" also that of an autonomous
// weapon's visibility entries (AutonomweaponVisibilitytype): each is a type
// of its own that checks only the class name.
#include <memory>
#include <vector>

#include "VyxLib/database/DatabaseRecord.h"
#include "VyxLib/database/NestedRecords.h"
#include "tvk/strings/MLString.h"
#include "tvk/strings/String.h"

// A unit attribute (not the attribute entries of enemy units and
// characters, which name one by position).
struct SubAttribute {
    int id = -1;                     // also the number in the keys of the texts
    int index = -1;                  // not in the file
    tvk::CString name;               // effects name attributes by it
    tvk::CMLString nameText;         // not in the file: "%03d::name" in section "Attribute"
    tvk::CMLString descriptionText;  // not in the file: "%03d::description" likewise

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    // Fills the name text, then the description text.
    void OnLoaded(int objectFlags);
};

// An atomic skill: the elementary ability that weapons, auras and
// visibility types name.
struct SubAtomicskill {
    int id = -1;
    tvk::CString name;  // how other tables name it
    int index = -1;     // not in the file
    int implicitifnotdefined = 0;
    tvk::CString typeId;            // the field "typeid": its atomic skill type by name
    int atomicSkillTypeIndex = -1;  // not in the file: in the Atomicskilltype table
    std::vector<SubAtomicSkillSkill> ListOfAtomicSkillSkill;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};

// A skill of a race. Its texts are "%03d::name" and "%03d::description" of
// its id in the localisation section "Skill", filled on every load.
struct Skill {
    int id = -1;
    tvk::CString name;
    int index = -1;                       // not in the file
    tvk::CMLString localizedName;         // not in the file
    tvk::CMLString localizedDescription;  // not in the file
    int raceIndex = -1;                   // in the Race table
    std::vector<SubSkillAttribute> ListOfSkillAttribute;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    void OnLoaded(int objectFlags);
};

// A way of seeing or sensing. Its kind comes from its name, exact letter
// case ("None" 0 ... "Metal" 10, any other 0), and only on loads with object
// flags exactly 1; other loads keep the kind it had.
struct SubVisibilitytype {
    int id = -1;
    tvk::CString name;
    int index = -1;  // not in the file
    float rangeday = 0.0f;
    float rangenight = 0.0f;
    int angle = 0;
    bool isthroughwall = false;
    bool ismoveshinesensitive = false;
    bool ispossibletarget = false;  // what the sense finds can be targeted
    int ng_visualizationid = 0;     // a visualisation number, not a name
    tvk::CString g_iconid;
    int detectatomicskillIndex = -1;  // in the Atomicskill table: the skill that detects with this sense
    int hideatomicskillIndex = -1;    // in the Atomicskill table: the skill that hides from it
    int visibilityKind = 0;           // not in the file
    std::vector<SubDetectionGroup> ListOfDetectionGroup;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    void OnLoaded(int objectFlags);
};

// A squad template.
struct SubSquad {
    int id = -1;
    tvk::CString name;
    int index = -1;  // not in the file
    float strength = 0.0f;
    int minmembers = 0;
    int maxmembers = 0;
    tvk::CString factionid;  // its faction by name
    int factionIndex = -1;   // not in the file: in the Faction table, linked after loading
    int typeIndex = -1;      // in the Squadtype table
    std::vector<SubEnemyUnit> ListOfEnemyUnit;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};

// How the units of a race shine and detect through one visibility type
// (element of a race's ListOfDetection). Without Activedetection the race's
// range and angle factors count as 1.
struct SubDetection {
    int visibilitytypeIndex = -1;  // in the Visibilitytype table
    float shiningmod = 0.0f;
    float deadbodyshiningmod = 0.0f;
    std::shared_ptr<Activedetection> activeDetection;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};

// A race. Its kind comes from its name, exact letter case ("None" 0, "Human"
// 1 ... "Fireball" 12, any other 0), only on loads with object flags exactly
// 1; its texts are "%03d::name" and "%03d::description" of its id in the
// localisation section "Race", filled on every load.
struct Race {
    int id = -1;
    int index = -1;  // not in the file
    tvk::CString name;
    tvk::CMLString localizedName;         // not in the file
    tvk::CMLString localizedDescription;  // not in the file
    bool isorganic = false;
    tvk::CString inbornabilitiesid;  // the effect its units carry from birth, by name
    int inbornAbilitiesIndex = -1;   // not in the file: in the Effect table
    int raceKind = 0;                // not in the file
    std::vector<SubDetection> ListOfDetection;
    std::vector<int> ListOfAttribute;  // in the Attribute table

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    void OnLoaded(int objectFlags);
};

// A training that units of the allowed kinds take with training points.
struct SubTraining {
    enum EUnitKind : int { kSoldier = 0, kScientist = 1, kTechnician = 2 };

    int permanentEffectIndex = -1;  // not in the file: the Effect table's permanenteffectid
    int id = -1;                    // the number in the text keys
    int index = -1;                 // not in the file: position in the Training table
    tvk::CString name;
    // Not in the file: the texts of section "Training", filled on loading.
    tvk::CMLString nameText;
    tvk::CMLString abbrText;
    tvk::CMLString descriptionText;
    tvk::CMLString tooltipText;
    int pointsneeded = 0;  // 0: the training is never available
    bool isallowedforsoldier = false;
    bool isallowedforscientist = false;
    bool isallowedfortechnician = false;
    tvk::CString permanenteffectid;
    tvk::CString g_trainingiconid;
    // The training that must be available first; 0 means none, and -1 (a
    // file without the field) names no training, so this one never is.
    int trainingneededIndex = -1;
    int followUpIndex = -1;  // not in the file: a training that needs this one, -1 for none
    int raceIndex = -1;      // in the Race table
    tvk::CString prerequisityStringId;
    int prerequisityEntityIndex = -1;  // not in the file: the Entity table's prerequisityStringId
    int roboticItemIndex = -1;         // not in the file: the item template whose robot part names it

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    // Fills the four texts from the keys "%03d::name", "::abbr",
    // "::description" and "::tooltip" made with `id`.
    void OnLoaded(int objectFlags);

    // Whether units of `kind` (EUnitKind) may take it; false for other kinds.
    bool IsAllowedFor(int kind) const;
    const tvk::CMLString& GetDescriptionText() const { return descriptionText; }
};

// The camera and light files of a sub-race, embedded in its record.
struct SubraceCamera {
    tvk::CString camerafile;
    tvk::CString lightfile;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};
