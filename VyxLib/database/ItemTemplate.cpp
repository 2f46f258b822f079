/*
 * Reads item templates with their weapon data and answers what the rest of the program asks of
 * them: name, statistics text, inventory shape and weapon skeleton. Serialize fills the fields,
 * then the OnLoaded steps derive what the table text lacks. Names and armour texts come later,
 * from the link passes. The getters branch on which optional sub-record is present and consult the
 * global entity manager and shared data, coping with either being null.
 */
#include "VyxLib/database/ItemTemplate.h"

#include "VyxLib/database/EnumerationNames.h"
#include "VyxLib/database/RecordText.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/story/EntityManager.h"

using jrx::MDSField;

int Weapon::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return db::DBRecord(
        this, flags, archive, "Weapon", fieldName, objectFlags, MDSField("ng_handlingid", ng_handlingid),
        MDSField("deploytime", deploytime), MDSField("righthandhelper", righthandhelper),
        MDSField("g_animationskeletid", g_animationskeletid), MDSField("shapeIndex", shapeIndex),
        MDSField("originIndex", originIndex), MDSField("permanenteffectIndex", permanenteffectIndex),
        MDSField("visorslotIndex", visorslotIndex), MDSField("muzzleslotIndex", muzzleslotIndex),
        MDSField("additionalslotIndex", additionalslotIndex), MDSField("ListOfWeaponAmmo", ListOfWeaponAmmo, true));
}

void Weapon::OnLoaded(int objectFlags)
{
    // An exact comparison, not a bit test: with other flags weaponClass keeps the value it had.
    if (objectFlags == db::kDBObjectFlags)
        db::SetKindFromName(db::ENameTable::kWeaponClass, ng_handlingid.CStr(), weaponClass);
}

bool Weapon::UsesAmmo(int itemTemplateIndex) const
{
    for (const SubWeaponAmmo& ammo : ListOfWeaponAmmo)
        if (ammo.ammoITIndex == itemTemplateIndex) return true;
    return false;
}

bool Weapon::HasAddonSlots() const { return visorslotIndex != 0 || muzzleslotIndex != 0 || additionalslotIndex != 0; }

int SubItemTemplate::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    // The read is strict, so the order of these fields is the file's order; moving one here makes
    // existing tables fail to load.
    return db::DBStrictRecord(
        this, flags, archive, "SubItemTemplate", fieldName, objectFlags, MDSField("id", id),
        MDSField("ismanufacturable", ismanufacturable), MDSField("g_modelid", g_modelid),
        MDSField("g_ifacemodelid", g_ifacemodelid), MDSField("startquantity", startquantity),
        MDSField("weight", weight), MDSField("ifacepriority", ifacepriority),
        MDSField("equipifacecategoryid", equipifacecategoryid), MDSField("isvisible", isvisible),
        MDSField("allowentityid", allowentityid), MDSField("equiphandlinggroupIndex", equiphandlinggroupIndex),
        MDSField("typeIndex", typeIndex), MDSField("name", name), MDSField("Weapon", weapon), MDSField("Ammo", ammo),
        MDSField("Armour", armour), MDSField("Addon", addon), MDSField("Robotic", robotic), MDSField("Corpse", corpse),
        MDSField("Manufacturableequipment", manufacturable));
}

// The key is built from id, so id must be read first: 7 gives "007::description".
void SubItemTemplate::OnLoaded(int) { db::FillRecordText(descriptionText, "%03d::description", id, "Equipment"); }

const tvk::CMLString& SubItemTemplate::GetName() const
{
    // The reference returned points into the manager or this template, so it must not outlive its
    // owner.
    const CEntityManager* manager = GEntityManager();
    if (!manager) return nameText;
    if (id == manager->humanEMPRifleId) return manager->humanEMPRifleName;
    if (id == manager->humanEMPGrenadeId) return manager->humanEMPGrenadeName;
    if (id == manager->humanAdvancedBateryId) return manager->humanAdvancedBateryName;
    return nameText;
}

const tvk::CMLString& SubItemTemplate::GetStatsText() const { return armour ? armour->protectionText : statsText; }

const SubShape* SubItemTemplate::GetShape() const
{
    const CSharedData* data = GSharedData();
    if (!data) return nullptr;
    const CShapeList& shapes = data->shape;
    // A weapon or ammunition index that finds no shape gives null; the names below are not tried.
    if (weapon) return shapes.GetItem(weapon->shapeIndex);
    if (ammo) return shapes.GetItem(ammo->shapeIndex);
    const char* shapeName = "2x2";
    if (armour)
        shapeName = "A2x2";
    else if (addon)
        shapeName = "2x1";
    else if (robotic)
        shapeName = robotic->type.Equals("body") ? "A2x2" : "2x1";
    else if (corpse)
        shapeName = "4x2";
    // A name missing from the table gives position -1, for which GetItem returns null.
    return shapes.GetItem(shapes.FindIndex(shapeName));
}

bool SubItemTemplate::HasWeaponSkeleton() const { return weapon && weapon->g_animationskeletid.GetLength() > 0; }

tvk::CString SubItemTemplate::GetWeaponSkeletonId() const
{
    // Returned by value, so the result stays valid after the weapon is released.
    return weapon ? weapon->g_animationskeletid : tvk::CString();
}

void CItemTemplateList::OnLoaded(int) { db::NumberRecords(list, &SubItemTemplate::index); }

// Pointers and references to the table's templates dangle after this.
void CItemTemplateList::Clear()
{
    list.clear();
    list.shrink_to_fit();
}
