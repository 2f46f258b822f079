#pragma once
// The small records nested in the game database's tables: held through a
// pointer ("PTR" 0 or 1, then the record) or as the elements of an ARRAY
// field, and the element record of the experience level table. Each member
// starts with the value a fresh record holds (a field missing from a file
// keeps it); values the tables leave open start at 0.
//
// Several class names stand for two records in the files: the two
// "SubAttribute" records here (an enemy unit's and a character unit's) and
// "SubSource" (an entity's source requirement here, the Source table's
// element record elsewhere) are distinct types, chosen by the field that
// holds them.
#include "VyxLib/database/DatabaseRecord.h"

// Ammunition data of an item template ("Ammo", pointer-held).
struct Ammo {
    int capacity = 0;  // rounds in one full piece
    bool isrechargable = false;
    int shapeIndex = 0;  // in the Shape table

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};

// One slot an armour gives its inventory (element of ListOfArmourNormalSlot).
struct SubArmourNormalSlot {
    int normalSlotIndex = 0;  // in the NormalSlot table
    int count = 0;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};

// The temporary part of an effect ("Temporaryeffect", pointer-held).
struct Temporaryeffect {
    int duration = 0;
    int drawbackeffectIndex = -1;  // in the Effect table

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};

// A place purpose that may stand in for its holder, at a sanction
// (element of a place purpose's ListOfSubstitutes).
struct SubSubstitute {
    int sanction = 0;
    int placepurposestype2Index = 0;  // in the PlacePurposesType table

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};

// A skill that feeds an atomic skill, with its weight (element of ListOfAtomicSkillSkill).
struct SubAtomicSkillSkill {
    int skillIndex = -1;  // in the Skill table
    float baseweight = 0.0f;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};

// An attribute of an enemy unit with its weight for extra points
// ("SubAttribute" in an enemy unit's ListOfAttribute).
struct EnemyUnitAttribute {
    int attributeIndex = -1;  // in the Attribute table
    int attribaddprobability = 0;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};

// One experience level ("SubExperiencelevel", element of the
// ExperienceLevel table). experiencetreshold is read as the experience this
// level adds; the table's list step makes it a running total.
struct SubExperiencelevel {
    int idlevel = -1;
    int index = -1;  // position in the table, not in the file
    int experiencetreshold = 0;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};

// A character's value of an attribute ("SubAttribute" in a character
// unit's ListOfAttribute).
struct CharacterAttribute {
    int attributeIndex = 0;  // in the Attribute table
    int attributevalue = 0;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};

// A race's detection factors for one visibility type ("Activedetection",
// pointer-held in a detection entry).
struct Activedetection {
    float rangemod = 0.0f;
    float anglemod = 0.0f;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};

// An attribute's factor in a skill (element of ListOfSkillAttribute).
struct SubSkillAttribute {
    int attributeIndex = -1;  // in the Attribute table
    float generator = 0.0f;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};

// The value a sub-race gives an attribute (element of ListOfDefaultAttribute).
struct SubDefaultAttribute {
    int attributeIndex = -1;  // in the Attribute table
    int attributevalue = 0;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};

// A detection group a visibility type belongs to (element of ListOfDetectionGroup).
struct SubDetectionGroup {
    int detectiongroupIndex = 0;  // in the DetectionGroup table
    float shining = 0.0f;
    int shiningduration = 0;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};

// A unit template of a squad (element of ListOfEnemyUnit).
struct SubEnemyUnit {
    int enemyunitIndex = -1;   // in the EnemyUnit table
    int defaultcount = 0;      // units the squad always gets
    float probability = 0.0f;  // weight of the further members

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};

// A source an entity requires, at a level ("SubSource" in an entity's
// ListOfSource). The two kinds are not in the file: a link pass copies them
// from the Source and SourceLevel tables; until then they hold
// kEntitySourceUnlinked.
struct EntitySource {
    static constexpr int kEntitySourceUnlinked = 8;
    int sourceIndex = 0;  // in the Source table
    int sourceKind = kEntitySourceUnlinked;
    int sourcelevelIndex = 0;  // in the SourceLevel table
    int levelKind = kEntitySourceUnlinked;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};
