#pragma once
// The ammunitions a weapon accepts (SubWeaponAmmo, the "ListOfWeaponAmmo" of
// a weapon item) and the firing modes with each (SubWAM, its "ListOfWAM").
//
// SubWeaponAmmo loads order-tolerantly: items missing from the file keep
// their values, and an item that follows a later-declared item is skipped.
// SubWAM loads strictly: its 20 items in declaration order, each once; the
// first item that does not match ends the record with its result (1 another
// name, -7 another tag, -2 a pointer item without "PTR"), which its list
// turns into -6.
//
// A SubWAM's four attack sub-records are shared between its copies and
// freed with the last of them, so copying and array reading never free one
// twice, and a copy stays whole after its table is gone.
#include <memory>
#include <vector>

#include "VyxLib/database/DatabaseRecord.h"
#include "VyxLib/sound/SoundSet.h"
#include "VyxLib/database/ItemSubRecords.h"
#include "tvk/strings/String.h"

// The sound an attack makes on a material ("SubMaterialSound" in an attack
// mode's ListOfMaterialSound). Its sound loads once its fields are read; a
// copy keeps the file name but not the sound, which loads again on first use.
struct WeaponMaterialSound {
    int materialIndex = -1;  // in the Material table
    CSoundSet onHitSound;    // its file name is the field "s_onhitid"

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    void OnLoaded(int objectFlags);
};

// Attack kinds derived from the sub-records present.
enum EAttackKind : int {
    kAttackRanged = 0,
    kAttackRangedArea = 1,
    kAttackCloseCombat = 2,
    kAttackArea = 3,
    kAttackNotLoaded = 4,
};

// One firing mode. Timings are stored as read; the systems that use them give
// them their units. Fields the file does not set start at 0.
struct SubWAM {
    int timetofire = 0;
    int timetoready = 0;
    int rounds = 0;
    bool pellets = false;
    int strength = 0;
    int consumption = 0;
    tvk::CString detectiongroupid;
    int detectionGroupIndex = -1;  // in the Detectiongroup table, linked after loading
    tvk::CString attackatomicskillid;
    int attackSkillIndex = 0;  // the three skill indices: in the Atomicskill table, linked after loading
    tvk::CString defenseatomicskillid;
    int defenseSkillIndex = 0;
    tvk::CString damageatomicskillid;
    int damageSkillIndex = 0;
    int timeeffectIndex = 0;
    int weaponmodeindex = 0;
    int dmgtypeindex = 0;
    float effectprobability = 0.0f;
    float animationtime = 0.0f;
    std::shared_ptr<Closecombatweapon> closeCombat;
    std::shared_ptr<Rangedweapon> ranged;
    std::shared_ptr<Radiusweapon> radius;
    std::shared_ptr<Autonomweapon> autonom;
    std::vector<WeaponMaterialSound> ListOfMaterialSound;
    int attackKind = kAttackNotLoaded;  // EAttackKind

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    // Derives the attack kind from the ranged and area sub-records.
    void OnLoaded(int objectFlags);
    // The position in ListOfMaterialSound of the first entry for
    // `materialIndex`, -1 when none.
    int FindMaterialSound(int materialIndex) const;
};

// One ammunition of a weapon and its firing modes.
struct SubWeaponAmmo {
    int ammoITIndex = 0;  // in the ItemTemplate table
    int reloadtime = 0;
    CSoundSet reloadSound;  // its file name is the item "s_reloadid"
    std::vector<SubWAM> ListOfWAM;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    // Loads the reload sound from its file name.
    void OnLoaded(int objectFlags);
};
