#pragma once
// The sub-records of an item template ("Items/Configs/Equipment.txt") below
// the template itself: the attack records of a weapon's attack modes
// (close combat, ranged with its slow projectile, area, autonomous), the
// robot part, the corpse, the armour, the add-on and the manufacture data.
//
// Each is held through a pointer ("PTR" 0 or 1, then the record); copies of
// the holder share it and the item template table releases it
// (CItemTemplateList::Clear) with the last holder. Members list in declaration order with the
// value a fresh record holds (a field missing from a file keeps it; values
// the files always give start at 0). Members marked "not in the file" are
// never read or written; Serialize lists the fields in file order.
//
// Strict records (Closecombatweapon, Radiusweapon, Rangedweapon) take every
// field once, in file order: a missing or displaced field ends the record
// with 1, which its holder's pointer item passes up as 2, failing the attack
// mode and with it the item template table. The others load
// order-tolerantly.
#include <memory>
#include <string>
#include <vector>

#include "VyxLib/database/DatabaseRecord.h"
#include "VyxLib/database/ItemTableRecords.h"
#include "VyxLib/database/NestedRecords.h"
#include "VyxLib/sound/SoundSet.h"
#include "tvk/strings/MLString.h"
#include "tvk/strings/String.h"

// The close-combat part of an attack mode.
struct Closecombatweapon {
    float accuracy = 0.0f;  // taken when the attack mode has no ranged part
    tvk::CString ng_useid;  // particle effect of a use
    int useFxKind = 0;      // not in the file: the particle code of ng_useid
    CSoundSet useSound;     // its file name is the field "s_useid"
    tvk::CString attackspeedatomicskillid;
    int attackSpeedAtomicSkillIndex = -1;  // not in the file: in the Atomicskill table, linked after loading

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    // The particle code, then the use sound.
    void OnLoaded(int objectFlags);
};

// The area part of an attack mode: a circle of `radius`, or a cone of `angle` degrees.
struct Radiusweapon {
    float radius = 0.0f;
    int angle = 0;
    bool isfragment = false;
    bool isepicenterhit = false;  // the attacker itself can be hit
    bool isthroughwall = false;
    tvk::CString visiblitytypeid;  // a visibility type by name
    int visibilityTypeIndex = -1;  // not in the file: linked after loading
    bool isscanner = false;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};

// The projectile of a ranged attack that flies over several ticks.
struct Slowprojectileweapon {
    bool isbalistic = false;   // an arc rather than a straight flight
    tvk::CString ng_flyingid;  // particle effect in flight
    int flyingFxKind = 0;      // not in the file: the particle code of ng_flyingid
    CSoundSet explosionSound;  // its file name is the field "s_explosionid"
    tvk::CString ng_waveid;    // particle effect of the impact
    int waveFxKind = 0;        // not in the file: the particle code of ng_waveid
    float animationspeed = 0.0f;
    bool hasaltprojectilemodel = false;
    tvk::CString g_altprojectilemodel;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    // The impact and flight codes, then the impact sound.
    void OnLoaded(int objectFlags);
};

// The ranged part of an attack mode.
struct Rangedweapon {
    float accuracy = 0.0f;
    float range = 0.0f;
    int aimingtime = 0;
    bool isthroughwall = false;
    CSoundSet useSound;  // its file name is the field "s_useid"
    tvk::CString aimingspeedatomicskillid;
    int aimingSpeedAtomicSkillIndex = -1;  // not in the file: linked after loading
    tvk::CString rangeatomicskillid;
    int rangeAtomicSkillIndex = -1;  // not in the file: linked after loading
    tvk::CString ng_useid;           // particle effect of the shot
    int useFxKind = 0;               // not in the file: the particle code of ng_useid
    std::shared_ptr<Slowprojectileweapon> slowProjectile;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    // The particle code, then the use sound.
    void OnLoaded(int objectFlags);
};

// How strongly an autonomous weapon shines for one visibility type
// ("SubVisibilitytype" in its ListOfVisibilityType; not the element record
// of the VisibilityType table).
struct AutonomweaponVisibilitytype {
    tvk::CString visibilitytypeid;  // a visibility type by name
    int visibilityTypeIndex = -1;   // not in the file: linked after loading
    float shiningcoef = 0.0f;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};

// The autonomous part of an attack mode, such as a mine.
struct Autonomweapon {
    int timetoactivate = 0;
    bool ismine = false;
    std::vector<AutonomweaponVisibilitytype> ListOfVisibilityType;
    CSoundSet explosionSound;  // its file name is the field "s_explosionid"
    tvk::CString ng_waveid;    // particle effect of the explosion
    int waveFxKind = 0;        // not in the file: the particle code of ng_waveid

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    // The particle code, then the explosion sound.
    void OnLoaded(int objectFlags);
    // The position in ListOfVisibilityType of the first entry of
    // `visibilityTypeIndex`, -1 when none.
    int FindVisibilityType(int visibilityTypeIndex) const;
};

// An item that is a part of a robot.
struct Robotic {
    tvk::CString type;  // "body" (exactly) gives the inventory shape "A2x2", anything else "2x1"
    tvk::CString trainingid;
    int trainingIndex = -1;  // not in the file: linked after loading

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};

// The body of a fallen unit, which can be repaired into a unit again.
struct Corpse {
    tvk::CString repairallowentityid;  // the story entity that must be active for a repair
    int repairAllowEntityIndex = -1;   // not in the file: linked after loading
    tvk::CString subraceid;            // the sub-race of the repaired unit
    int subraceIndex = -1;             // not in the file: linked after loading
    int armourIndex = -1;              // in the ItemTemplate table: the armour the repaired unit gets
    float salvageprobability = 0.0f;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};

// The armour data of an item template. Add-on positions count as present
// only above 0 (-1 and 0 both mean none).
struct Armour {
    int maxhostility = 0;  // below 10 the protection text opens with a hostility line
    int permanenteffectIndex = 0;
    int headslotIndex = 0;  // the three add-on positions, in the AddonSlot table
    int handslotIndex = 0;
    int additionalslotIndex = 0;
    int selfrepaircoef = 0;
    tvk::CString showstatisticsid;
    bool iswithhead = false;
    tvk::CMLString protectionText;  // not in the file: built by BuildProtectionText
    std::vector<SubArmourNormalSlot> ListOfArmourNormalSlot;
    std::vector<float> ListOfProtection;  // one share per damage type, in the DmgType table's order

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    // How many of the three add-on positions are above 0 (0 to 3).
    int GetAddonSlotCount() const;
    // Appends to protectionText: below maxhostility 10 the localised
    // "ARMOUR_HR" (section "Common") with maxhostility at its first "%d" and
    // two breaks; the "ARMOUR_PROT" heading and a break; then, for each
    // protection share that has a damage type in `dmgTypes` whose
    // isvisiblecharacteristic is set, "<name> <percent>%" and a break. The
    // percentage is the share times 100 truncated toward zero, held to the
    // int range.
    void BuildProtectionText(const std::vector<SubDmgtype>& dmgTypes);
};

// The add-on data of an item template.
struct Addon {
    int permanenteffectIndex = 0;  // in the Effect table: cast while the add-on is fitted
    bool isarmouraddon = false;
    std::vector<int> ListOfAddonSlotIndex;  // in the AddonSlot table: the slots that take it

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};

// What making an item of a template takes.
struct Manufacturableequipment {
    std::vector<std::string> ListOfPrerequisity;  // story entities by name
    std::vector<int> prerequisiteEntityIndices;   // not in the file: linked after loading
    float manufacturingtime = 0.0f;
    float assemblytime = 0.0f;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};
