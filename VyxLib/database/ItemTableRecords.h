#pragma once
// The element records of the small item tables under "Items/Configs": damage
// types, normal slots, shapes, equipment handling groups, equipment types,
// movement types, weapon origins, weapon modes, equipment interface
// categories, add-on slots and materials.
//
// Each record lists its members in declaration order with the value a fresh
// record holds (a field missing from a file keeps it; numbers the tables
// leave without a default start at 0). Members marked "not in the file" are
// never read or written: `index` is set by the table's numbering after a
// whole list is read (-1 before, and in every record of a list that failed),
// `kind` and the texts by the record's after-read step. Serialize lists the
// fields in the order the files hold them, which may differ from the
// declaration order.
#include "VyxLib/database/DatabaseRecord.h"
#include "tvk/strings/MLString.h"
#include "tvk/strings/String.h"

// A damage type ("Items/Configs/DmgType.txt"). Read strictly: every field
// once, in file order, or the record (and with it its table) fails.
struct SubDmgtype {
    int id = -1;     // the number in the keys of its texts
    int index = -1;  // not in the file
    tvk::CString name;
    float dmgstun = 0.0f;  // shares of an attack's strength dealt as stun,
    float dmgtemp = 0.0f;  // temporary
    float dmgperm = 0.0f;  // and permanent damage
    float stoppingpower = 0.0f;
    float strengthdispersion = 0.0f;  // random variation of each of the three shares
    float armourdamaging = 0.0f;      // factor on the chance that a hit damages armour
    bool isvisiblecharacteristic = false;
    float objectdamaging = 0.0f;     // strength against items and autonomous weapons in an area attack
    float spotting = 0.0f;           // size of the damage marks a hit leaves
    int kind = 0;                    // not in the file: the damage kind of the name
    tvk::CMLString nameText;         // not in the file
    tvk::CMLString descriptionText;  // not in the file

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    // The kind (object flags 1 only), then both texts whatever the flags.
    void OnLoaded(int objectFlags);
};

// A kind of equipment slot of a unit's inventory ("Items/Configs/NormalSlot.txt").
struct SubNormalslot {
    int id = -1;
    int index = -1;  // not in the file
    tvk::CString name;
    bool tacticalremove = false;
    bool arehands = false;   // a hand slot
    bool isOffHand = false;  // not in the file: the name is exactly "OffHand"
    int shapeIndex = -1;     // in the Shape table: the slot's cell grid

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    void OnLoaded(int objectFlags);
};

// A rectangular footprint in inventory cells ("Items/Configs/Shape.txt").
struct SubShape {
    int id = -1;
    int index = -1;     // not in the file
    tvk::CString name;  // stored after the width and height
    int width = 0;
    int height = 0;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};

// Who may handle a piece of equipment ("Items/Configs/EquipHandlingGroup.txt").
struct SubEquiphandlinggroup {
    int id = -1;
    tvk::CString name;
    int index = -1;         // not in the file
    bool iscommon = false;  // every unit may handle it
    int kind = 0;           // not in the file: set from the name with object flags 1

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    void OnLoaded(int objectFlags);
};

// "Items/Configs/EquipmentType.txt".
struct SubEquipmenttype {
    int id = -1;
    tvk::CString name;
    int index = -1;  // not in the file
    int kind = 0;    // not in the file: set from the name with object flags 1

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    void OnLoaded(int objectFlags);
};

// A stance or gait and the factors it applies ("Items/Configs/MovementType.txt").
struct SubMovementtype {
    int id = -1;
    tvk::CString name;
    int index = -1;  // not in the file
    float speedmod = 0.0f;
    float shiningmod = 0.0f;
    float detrangemod = 0.0f;  // on how strongly others detect the unit
    float detanglemod = 0.0f;  // on the watching unit's viewing angle
    float accuracymod = 0.0f;  // 0 counts as 1
    float sizemod = 0.0f;      // 0 counts as 1
    bool iscommon = false;     // stored before the two factors above
    bool workwithoutspecequip = false;
    int kind = 0;  // not in the file: set from the name with object flags 1

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    void OnLoaded(int objectFlags);
};

// "Items/Configs/WeaponOrigin.txt".
struct SubWeaponorigin {
    int id = -1;
    int index = -1;  // not in the file
    tvk::CString name;
    int kind = 0;  // not in the file: set from the name with object flags 1

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    void OnLoaded(int objectFlags);
};

// A fire mode an attack can be made in ("Items/Configs/WeaponMode.txt").
struct SubWeaponmode {
    int id = -1;     // the number in the key of its name
    int index = -1;  // not in the file
    tvk::CString name;
    tvk::CString g_modeiconid;  // the mode's icon graphic
    int kind = 0;               // not in the file: from a listed name with object flags 1, else kept
    bool iscommon = false;
    bool workwithoutaddon = false;
    bool isburst = false;     // the burst factor also scales the accuracy
    tvk::CMLString nameText;  // not in the file: "%03d::name" in section "WeaponMode"

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    // The kind (object flags 1 only), then the name text whatever the flags.
    void OnLoaded(int objectFlags);
};

// A category of the equipment interface, found by id
// ("Items/Configs/EquipIfaceCategory.txt"). No index member.
struct SubEquipifacecategory {
    int id = 0;
    tvk::CString name;
    int level = 0;
    int parentid = 0;                // id of the parent category
    tvk::CMLString nameText;         // not in the file
    tvk::CMLString descriptionText;  // not in the file

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    // The name text, then the description text.
    void OnLoaded(int objectFlags);
};

// An add-on slot of a weapon or an armour ("Items/Configs/AddonSlot.txt"). No index member.
struct SubAddonslot {
    int id = -1;  // the number in the key of its name
    tvk::CString name;
    bool isarmouraddonslot = false;
    int typeId = -1;          // the field "typeid"
    tvk::CMLString nameText;  // not in the file

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    // The name text (section "AddOnSlot").
    void OnLoaded(int objectFlags);
};

// A surface material ("Items/Configs/Material.txt").
struct SubMaterial {
    static constexpr int kUnknownKind = 15;  // the kind of a name the material list lacks
    int id = -1;
    tvk::CString name;
    int index = -1;           // not in the file
    int kind = kUnknownKind;  // not in the file

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    // The kind, with object flags 1 only.
    void OnLoaded(int objectFlags);
};
