#pragma once
// The item template table ("Items/Configs/Equipment.txt", list record
// "ItemTemplate"): one SubItemTemplate per kind of item, with up to seven
// optional sub-records (weapon, ammunition, armour, add-on, robot part,
// corpse, manufacture data).
//
// A template reads strictly: its 20 fields once each, in file order, the
// seven sub-records after their "PTR" lines. A missing or displaced field
// ends the template with 1 (a sub-record under another field name with 2)
// and the table with -6: the templates read before it stay, and since the
// table's list step does not run, every template keeps `index` -1.
//
// Copies of a template, of a weapon's ammunition entry and of an attack mode
// share their sub-records; CItemTemplateList::Clear releases them, once.
#include <memory>
#include <vector>

#include "VyxLib/database/DatabaseTable.h"
#include "VyxLib/database/ItemSubRecords.h"
#include "VyxLib/database/NestedRecords.h"
#include "VyxLib/database/WeaponAmmo.h"
#include "tvk/strings/MLString.h"
#include "tvk/strings/String.h"

struct SubShape;

// The weapon classes of a handling name ("ng_handlingid", exact letter case).
enum EWeaponClass : int {
    kWeaponClassOther = 0,
    kWeaponClassPistol = 1,
    kWeaponClassRifle = 2,
    kWeaponClassShotgun = 3,
    kWeaponClassRocketLauncher = 4,
    kWeaponClassMelee = 5,
    kWeaponClassBuzzSaw = 6,
    kWeaponClassThrowing = 7,
};

// The weapon data of an item template. Reads order-tolerantly.
struct Weapon {
    tvk::CString ng_handlingid;
    int deploytime = 0;
    int shapeIndex = 0;      // in the Shape table: the weapon's inventory shape
    int originIndex = 0;     // in the WeaponOrigin table
    int visorslotIndex = 0;  // the three add-on slots, in the AddonSlot table; 0 for none
    int muzzleslotIndex = 0;
    int additionalslotIndex = 0;
    int permanenteffectIndex = 0;         // in the Effect table: cast on the unit holding the weapon
    int weaponClass = kWeaponClassOther;  // not in the file: EWeaponClass of ng_handlingid
    tvk::CString righthandhelper;
    tvk::CString g_animationskeletid;
    std::vector<SubWeaponAmmo> ListOfWeaponAmmo;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    // With object flags exactly 1, the weapon class of the handling name.
    void OnLoaded(int objectFlags);
    // True when one of its ammunitions is the template at `itemTemplateIndex`.
    bool UsesAmmo(int itemTemplateIndex) const;
    // True when one of the three add-on slots is not 0.
    bool HasAddonSlots() const;
};

// One kind of item.
struct SubItemTemplate {
    int id = -1;        // the number in its description key
    int index = -1;     // not in the file: position in the table, set once the whole table is read
    tvk::CString name;  // the key of CItemTemplateList::FindIndex and of the story entity naming it
    bool ismanufacturable = false;
    tvk::CString g_modelid;
    tvk::CString g_ifacemodelid;
    int startquantity = 0;  // items in the base's store at a new game
    int ifacepriority = 0;  // higher values list first
    float weight = 0.0f;
    int typeIndex = -1;
    int equipifacecategoryid = -1;     // an equipment interface category by id
    int equiphandlinggroupIndex = -1;  // in the EquipHandlingGroup table
    bool isvisible = false;
    int allowEntityIndex = -1;  // not in the file: the entity of allowentityid, linked after loading
    tvk::CString allowentityid;
    tvk::CMLString nameText;         // not in the file: the name of the story entity of `name`, linked after loading
    tvk::CMLString descriptionText;  // not in the file: "%03d::description" in section "Equipment"
    tvk::CMLString statsText;        // not in the file: left empty
    std::shared_ptr<Weapon> weapon;
    std::shared_ptr<Ammo> ammo;
    std::shared_ptr<Armour> armour;
    std::shared_ptr<Addon> addon;
    std::shared_ptr<Robotic> robotic;
    std::shared_ptr<Corpse> corpse;
    std::shared_ptr<Manufacturableequipment> manufacturable;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    // The description text from the localisation pack.
    void OnLoaded(int objectFlags);

    // The name to show: the story's replacement when the entity manager
    // renames this template's id (rifle, then grenade, then battery id),
    // else nameText.
    const tvk::CMLString& GetName() const;
    // The armour's protection text for armour, else statsText.
    // The design calls this GetStatisticsText.
    const tvk::CMLString& GetStatsText() const;
    // The inventory shape in the database's Shape table, or null: the
    // weapon's shapeIndex, else the ammunition's, else by name: "A2x2" for
    // armour, "2x1" for an add-on, "A2x2" for a robot part of type "body" and
    // "2x1" for other robot parts, "4x2" for a corpse, "2x2" for the rest.
    const SubShape* GetShape() const;
    bool HasWeaponSkeleton() const;
    // The weapon's skeleton name; empty without weapon data.
    tvk::CString GetWeaponSkeletonId() const;
};

// The item template table; its list step numbers the templates.
class CItemTemplateList : public db::CDatabaseTable<SubItemTemplate, "ItemTemplate", CItemTemplateList> {
public:
    void OnLoaded(int objectFlags);
    int GetIndex(const char* name) const { return FindIndex(name); }
    // Empties the table, releasing its storage. Each sub-record is released
    // with the last template (or copy of one) that holds it, so once for the
    // table and never under a copy that outlives it.
    void Clear();
};
