#pragma once
// Stand-in for the item template records of the game database (subsystem
// 12's tables and access, and the record serializers of subsystems 13 and
// 14) as far as the weapon ammunition needs them: the Weapon record with its
// items and its ammunition test, and SubItemTemplate with only its optional
// weapon and its position. Replace with the item template records; the
// ItemTemplate table (VyxLib/database/Tables.h) does not change.
#include <memory>
#include <vector>

#include "VyxLib/database/DatabaseTable.h"
#include "VyxLib/database/WeaponAmmo.h"

// The weapon part of an item template.
struct Weapon {
    tvk::CString ng_handlingid;
    int deploytime = 0;
    tvk::CString righthandhelper;
    tvk::CString g_animationskeletid;
    int shapeIndex = 0;
    int originIndex = 0;
    int permanenteffectIndex = 0;
    int visorslotIndex = 0;
    int muzzleslotIndex = 0;
    int additionalslotIndex = 0;
    std::vector<SubWeaponAmmo> ListOfWeaponAmmo;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
    // True when `itemTemplateIndex` is the ammoITIndex of one of its ammunitions.
    bool AcceptsAmmo(int itemTemplateIndex) const;
};

// An item template: loads strictly; its weapon is optional ("PTR 0") and
// shared by the template's copies.
struct SubItemTemplate {
    int index = -1;  // position in the ItemTemplate table, set once the table is read
    std::shared_ptr<Weapon> weapon;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags);
};

using CItemTemplateList = db::CDatabaseTable<SubItemTemplate, "ItemTemplate", db::SNumberedByIndex<SubItemTemplate>>;
