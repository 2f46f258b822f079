/*
 * Maps weapon and item template records to named archive fields and tests which ammunition a
 * weapon takes. An item template nests its weapon as a field of its own record.
 */
#include "VyxLib/services/ItemTemplate.h"

int Weapon::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    using jrx::MDSField;
    return db::DBRecord(
        this, flags, archive, "Weapon", fieldName, objectFlags, MDSField("ng_handlingid", ng_handlingid),
        MDSField("deploytime", deploytime), MDSField("righthandhelper", righthandhelper),
        MDSField("g_animationskeletid", g_animationskeletid), MDSField("shapeIndex", shapeIndex),
        MDSField("originIndex", originIndex), MDSField("permanenteffectIndex", permanenteffectIndex),
        MDSField("visorslotIndex", visorslotIndex), MDSField("muzzleslotIndex", muzzleslotIndex),
        MDSField("additionalslotIndex", additionalslotIndex), MDSField("ListOfWeaponAmmo", ListOfWeaponAmmo, true));
}

bool Weapon::AcceptsAmmo(int itemTemplateIndex) const
{
    // An empty list accepts nothing. With ammunitions whose ammoITIndex values are 4 and 9, asking
    // for 9 gives true and 5 gives false.
    for (const SubWeaponAmmo& ammo : ListOfWeaponAmmo)
        if (ammo.ammoITIndex == itemTemplateIndex) return true;
    return false;
}

int SubItemTemplate::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    // Only the weapon is listed as a field; index is not part of the record and has to be set
    // separately.
    return db::DBStrictRecord(this, flags, archive, "SubItemTemplate", fieldName, objectFlags,
                              jrx::MDSField("Weapon", weapon));
}
