#pragma once
// The stand-ins of the game database, listed here in one place; each is
// replaced by the work that builds its subsystem, and the tables that hold
// them (VyxLib/database/Tables.h) do not change:
//   - this file (record serializers I and II, subsystems 13 and 14): the
//     element records of the tables whose records are not built yet (the
//     tutorial windows, miscellaneous texts, technology origins, objective
//     types, business items, relationship states, attributes, squads and
//     the others below), which have no fields yet, so the field loop skips
//     their entries and table counts and result codes are those of real
//     files; each holds the position its table's numbering sets;
//   - this file and StandInRecords.cpp (record serializers II, subsystem
//     14): the unit records SubAtomicskill, Skill, SubVisibilitytype,
//     SubEnemyunit with its SubEquipment entries, Race with its
//     SubDetection entries, SubCharacter with its Characterunit,
//     SubSnipertarget with its SubItem entries, and the sub-races' armour
//     entries SubArmour, with the fields the unit table logic reads (all
//     fields for the records read in strict order or holding a pointer-held
//     record) and their final construction values. Their hooks and lookups
//     are the unit table logic's (UnitRecordHooks.cpp, UnitLookupTables.h)
//     and stay;
//   - SStandInListStep (below): the list steps of the Building, Entity,
//     TutorialWindow, Objectivetype and Placepurposestype tables, which do
//     nothing yet;
//   - TableHolders.h (tables and access, subsystem 12): the holder classes
//     of the tutorial-window, miscellaneous-text, building, objective-type
//     and place-purpose tables, their derived fields at the defaults;
//   - the two steps of CSharedData::LoadAll after the loads
//     (VyxLib/database/SharedData.cpp) that are empty or partial: the link
//     passes (but the armours' protection texts) and post pass 1 (the
//     business-item texts, with the strategic table records); so no string
//     id of a unit record is linked yet (SubArmour::armourTemplateIndex,
//     SubMaterialSound::materialIndex and the others stay -1);
//   - SoundSet.h and EntityManager.h (shared game objects, subsystem 16):
//     the sound set and the story entity manager's renamed items.
#include <array>
#include <memory>
#include <vector>

#include "VyxLib/database/DatabaseTable.h"
#include "VyxLib/database/NestedRecords.h"
#include "VyxLib/database/UnitRecords.h"
#include "VyxLib/services/SoundSet.h"
#include "tvk/strings/MLString.h"
#include "tvk/strings/String.h"

namespace db {

// A record named `Name` whose fields are not declared yet.
template <SFixedName Name>
struct SStandInRecord {
    int index = -1;  // position in its table, set by the table's numbering (unused in sub-records)

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
    {
        return DBRecord(this, flags, archive, Name.text, fieldName, objectFlags);
    }
};

// A table's list step that is not built yet.
struct SStandInListStep : SNoListStep {};

}  // namespace db

// Element records of the tables.
using SubTerritory = db::SStandInRecord<"SubTerritory">;
using SubMeetingitem = db::SStandInRecord<"SubMeetingitem">;
using SubSourcelevel = db::SStandInRecord<"SubSourcelevel">;
using SubSource = db::SStandInRecord<"SubSource">;
using SubFaction = db::SStandInRecord<"SubFaction">;
using SubTutorialWindow = db::SStandInRecord<"SubTutorialWindow">;
using SubMiscellaneousText = db::SStandInRecord<"SubMiscellaneousText">;
using SubTechnologyorigin = db::SStandInRecord<"SubTechnologyorigin">;
using SubObjectivetype = db::SStandInRecord<"SubObjectivetype">;
using SubBusinessitem = db::SStandInRecord<"SubBusinessitem">;
using SubRelationshipstatus = db::SStandInRecord<"SubRelationshipstatus">;
using SubAttribute = db::SStandInRecord<"SubAttribute">;
using SubSquad = db::SStandInRecord<"SubSquad">;

// The unit records of the record serializers II (subsystem 14) with the
// fields the unit table logic reads. Their hooks are the unit table
// logic's own (UnitRecordHooks.cpp); construction values are the final ones.

// An atomic skill ("Units/Configs/AtomicSkill.txt"): id and name.
struct SubAtomicskill {
    int id = -1;
    tvk::CString name;
    int index = -1;  // position in its table, not in the file

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};

// A skill ("Units/Configs/Skill.txt"): id and name, and its texts.
struct Skill {
    int id = -1;
    tvk::CString name;
    int index = -1;           // not in the file
    tvk::CMLString nameText;  // not in the file: section "Skill"
    tvk::CMLString descriptionText;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    void OnLoaded(int objectFlags);  // fills the two texts
};

// A visibility type ("Units/Configs/VisibilityType.txt"): id and name, and
// the kind its name gives.
struct SubVisibilitytype {
    int id = -1;
    tvk::CString name;
    int index = -1;          // not in the file
    int visibilityKind = 0;  // not in the file: from the name with object flags 1

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    void OnLoaded(int objectFlags);
};

// A slot's equipment of an enemy unit (element of ListOfEquipment).
struct SubEquipment {
    tvk::CString normalslotid;  // the NormalSlot table's record by name
    int normalSlotIndex = -1;   // not in the file: linked after loading
    tvk::CString weaponid;      // an item template by name
    int weaponIndex = -1;       // not in the file
    tvk::CString ammoid;        // an item template by name
    int ammoIndex = -1;         // not in the file
    int ammocount = 0;          // extra ammunition items
    tvk::CString equipmentid;   // an item template by name
    int equipmentIndex = -1;    // not in the file

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};

// An enemy unit template ("Units/Configs/EnemyUnit.txt"): id, name and
// equipment, and its name text.
struct SubEnemyunit {
    int id = -1;
    int index = -1;  // not in the file
    tvk::CString name;
    std::vector<SubEquipment> ListOfEquipment;
    tvk::CMLString nameText;  // not in the file: section "EnemyUnit"

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    void OnLoaded(int objectFlags);  // fills the name text
};

// A race's detection modifiers for one visibility type (element of
// ListOfDetection). Without an Activedetection record its range and angle
// factors count as 1.
struct SubDetection {
    int visibilitytypeIndex = -1;  // in the VisibilityType table
    float shiningmod = 0.0f;
    float deadbodyshiningmod = 0.0f;
    std::shared_ptr<Activedetection> activedetection;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};

// A race ("Units/Configs/Race.txt").
struct Race {
    int id = -1;
    int index = -1;  // not in the file
    tvk::CString name;
    tvk::CMLString nameText;  // not in the file: section "Race"
    tvk::CMLString descriptionText;
    bool isorganic = false;
    tvk::CString inbornabilitiesid;  // an effect by name
    int inbornAbilitiesIndex = -1;   // not in the file: linked after loading
    int raceKind = 0;                // not in the file: from the name with object flags 1
    std::vector<SubDetection> ListOfDetection;
    std::vector<int> ListOfAttribute;  // positions in the Attribute table

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    // With object flags 1 derives the kind from the name; always fills the texts.
    void OnLoaded(int objectFlags);
};

// The unit part of a character (pointer-held "Characterunit").
struct Characterunit {
    int id = -1;
    tvk::CString g_headmodelid;
    tvk::CString temporaryeffectid;  // an effect by name
    int temporaryEffectIndex = -1;   // not in the file: linked after loading
    int familyIndex = -1;            // in the Family table
    bool hascreepywalk = false;
    tvk::CString defaultarmourStringId;  // an item template by name
    int defaultArmourIndex = -1;         // not in the file: linked after loading
    std::vector<CharacterAttribute> ListOfAttribute;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};

// A story character ("Units/Configs/Character.txt"), read strictly in
// field order, and its fourteen texts.
struct SubCharacter {
    // The texts in the order they are filled, each from the key "%03d::" + its word.
    enum EText : int {
        kBattery,
        kBiography,
        kBuilding,
        kGrenade,
        kName,
        kNick,
        kTitle,
        kPowerplant,
        kProject,
        kRegionDead,
        kRegionFame,
        kShift,
        kTechnology,
        kWeapon,
        kTexts
    };

    int id = -1;
    int index = -1;  // not in the file
    tvk::CString name;
    tvk::CString nick;
    tvk::CString showtriggerid;
    int subraceIndex = 0;  // in the SubRace table
    int defaulttraining1Index = -1;
    int defaulttraining2Index = -1;
    int defaulttraining3Index = -1;
    int startsoldierlevelIndex = -1;
    int startscientistlevelIndex = -1;
    int starttechnicianlevelIndex = -1;
    tvk::CString g_ifacehead2did;
    tvk::CString g_ifacehead2dawayid;
    tvk::CString g_ifacehead2dbigid;
    tvk::CString videodir;
    tvk::CString sounddir;  // the folder of the character's situation sounds
    std::shared_ptr<Characterunit> characterUnit;
    std::array<tvk::CMLString, kTexts> texts;  // not in the file: section "Character"

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    void OnLoaded(int objectFlags);  // fills the fourteen texts

    const tvk::CMLString& GetBatteryText() const { return texts[kBattery]; }
    const tvk::CMLString& GetBiographyText() const { return texts[kBiography]; }
    const tvk::CMLString& GetBuildingText() const { return texts[kBuilding]; }
    const tvk::CMLString& GetGrenadeText() const { return texts[kGrenade]; }
    const tvk::CMLString& GetName() const { return texts[kName]; }
    const tvk::CMLString& GetNickText() const { return texts[kNick]; }
    const tvk::CMLString& GetTitleText() const { return texts[kTitle]; }
    const tvk::CMLString& GetPowerplantText() const { return texts[kPowerplant]; }
    const tvk::CMLString& GetProjectText() const { return texts[kProject]; }
    const tvk::CMLString& GetRegionDeadText() const { return texts[kRegionDead]; }
    const tvk::CMLString& GetRegionFameText() const { return texts[kRegionFame]; }
    const tvk::CMLString& GetShiftText() const { return texts[kShift]; }
    const tvk::CMLString& GetTechnologyText() const { return texts[kTechnology]; }
    const tvk::CMLString& GetWeaponText() const { return texts[kWeapon]; }
    // The unit part, null when the file holds none.
    const Characterunit* GetCharacterUnit() const { return characterUnit.get(); }
    // The head picture's graphic: while away (true) or present (false).
    const tvk::CString& GetHeadImageId(bool away) const { return away ? g_ifacehead2dawayid : g_ifacehead2did; }
    const tvk::CString& GetBigHeadImageId() const { return g_ifacehead2dbigid; }
    const tvk::CString& GetVideoDir() const { return videodir; }
};

// A part of a unit a sniper aims at (element of a sniper target's ListOfItem).
struct SubItem {
    int id = -1;
    tvk::CString name;
    tvk::CString ifacebutton;  // its button in the sniper target's interface container
    float relativesize = 0.0f;
    tvk::CString temporaryeffectid;  // an effect by name
    int temporaryEffectIndex = -1;   // not in the file: linked after loading
    bool ishelperleg = false;
    bool ishelperhead = false;
    bool ishelperhand = false;
    bool ishelperbody = false;
    tvk::CString hiteffecttype;
    int kind = 0;  // not in the file: from hiteffecttype on every load

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    void OnLoaded(int objectFlags);
};

// A sniper target ("Units/Configs/SniperTarget.txt").
struct SubSnipertarget {
    int id = -1;
    tvk::CString name;
    int index = -1;               // not in the file
    tvk::CString ifacecontainer;  // the interface container of its items' buttons
    std::vector<SubItem> ListOfItem;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};

// The armour entry of a sub-race; the fields it does not list are skipped.
struct SubArmour {
    tvk::CString armourStringId;   // the armour's item template by name
    int armourTemplateIndex = -1;  // not in the file: linked after loading
    tvk::CString sounddir;         // the folder of the armour's situation sounds
    CSoundSet movingSound;         // its file name is the field "s_movingid"
    std::vector<SubMaterialSound> ListOfMaterialSound;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    void OnLoaded(int objectFlags);  // loads the moving sound
    // The first material-sound entry of material `materialIndex`, null when none.
    const SubMaterialSound* FindMaterialSound(int materialIndex) const;
};
