/*
 * Transfers the element records of the small item tables and derives their kinds and display
 * texts. Serialize fills the stored fields first; OnLoaded then works from the name and id it
 * left, so an earlier call would use a fresh record's empty name and default id. Kinds go through
 * one helper that checks the object flags, while the texts and the off-hand mark are set on every
 * call. Damage types are the one strict record; the others accept missing fields and keep their
 * defaults.
 */
#include "VyxLib/database/ItemTableRecords.h"

#include "VyxLib/database/EnumerationNames.h"
#include "VyxLib/database/RecordText.h"

using jrx::MDSField;

namespace {

// Kinds come from names only in the database's own loads (object flags 1).
void SetKind(int objectFlags, db::ENameTable table, const tvk::CString& name, int& kind)
{
    // With other flags the kind is left untouched, so a fresh record keeps its initial value and a
    // reused one keeps its earlier kind.
    if (objectFlags == db::kDBObjectFlags) db::SetKindFromName(table, name.CStr(), kind);
}

}  // namespace

// The file order differs from the declaration order: "dmgtemp" comes after "strengthdispersion",
// not between stun and permanent damage. Sorting these bindings to match the struct would make
// existing files fail.
int SubDmgtype::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return db::DBStrictRecord(
        this, flags, archive, "SubDmgtype", fieldName, objectFlags, MDSField("id", id), MDSField("name", name),
        MDSField("dmgstun", dmgstun), MDSField("dmgperm", dmgperm), MDSField("stoppingpower", stoppingpower),
        MDSField("strengthdispersion", strengthdispersion), MDSField("dmgtemp", dmgtemp),
        MDSField("armourdamaging", armourdamaging), MDSField("isvisiblecharacteristic", isvisiblecharacteristic),
        MDSField("objectdamaging", objectdamaging), MDSField("spotting", spotting));
}

void SubDmgtype::OnLoaded(int objectFlags)
{
    SetKind(objectFlags, db::ENameTable::kDmgType, name, kind);
    // The id is padded to three digits, so id 7 looks up "007::name" in the section. The id must
    // therefore be read before this step.
    db::FillRecordText(nameText, "%03d::name", id, "DmgType");
    db::FillRecordText(descriptionText, "%03d::description", id, "DmgType");
}

// The slot's shape is stored as a table position, so only the off-hand mark is left to derive
// afterwards.
int SubNormalslot::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return db::DBRecord(this, flags, archive, "SubNormalslot", fieldName, objectFlags, MDSField("id", id),
                        MDSField("name", name), MDSField("tacticalremove", tacticalremove),
                        MDSField("arehands", arehands), MDSField("shapeIndex", shapeIndex));
}

// Assigned on both outcomes, so reading a record again under another name also clears the mark.
void SubNormalslot::OnLoaded(int) { isOffHand = name.Equals("OffHand"); }

// The binding order puts the size before the name. There is no after-read step, as nothing is
// derived from these fields.
int SubShape::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return db::DBRecord(this, flags, archive, "SubShape", fieldName, objectFlags, MDSField("id", id),
                        MDSField("width", width), MDSField("height", height), MDSField("name", name));
}

int SubEquiphandlinggroup::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName,
                                     int objectFlags)
{
    return db::DBRecord(this, flags, archive, "SubEquiphandlinggroup", fieldName, objectFlags, MDSField("id", id),
                        MDSField("name", name), MDSField("iscommon", iscommon));
}

// Needs the name from Serialize; the flag "iscommon" is read from the file and does not depend on
// the kind.
void SubEquiphandlinggroup::OnLoaded(int objectFlags)
{
    SetKind(objectFlags, db::ENameTable::kEquipHandlingGroup, name, kind);
}

int SubEquipmenttype::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return db::DBRecord(this, flags, archive, "SubEquipmenttype", fieldName, objectFlags, MDSField("id", id),
                        MDSField("name", name));
}

// A load with flags other than 1 leaves the kind of a fresh record at 0, even when the name is a
// listed one.
void SubEquipmenttype::OnLoaded(int objectFlags) { SetKind(objectFlags, db::ENameTable::kEquipmentType, name, kind); }

// "accuracymod" and "sizemod" come last in the file. When they are missing they stay 0, which
// their users count as 1; a missing "speedmod" also stays 0 but has no such rule stated.
int SubMovementtype::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return db::DBRecord(this, flags, archive, "SubMovementtype", fieldName, objectFlags, MDSField("id", id),
                        MDSField("name", name), MDSField("speedmod", speedmod), MDSField("shiningmod", shiningmod),
                        MDSField("detrangemod", detrangemod), MDSField("detanglemod", detanglemod),
                        MDSField("iscommon", iscommon), MDSField("workwithoutspecequip", workwithoutspecequip),
                        MDSField("accuracymod", accuracymod), MDSField("sizemod", sizemod));
}

void SubMovementtype::OnLoaded(int objectFlags) { SetKind(objectFlags, db::ENameTable::kMovement, name, kind); }

int SubWeaponorigin::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return db::DBRecord(this, flags, archive, "SubWeaponorigin", fieldName, objectFlags, MDSField("id", id),
                        MDSField("name", name));
}

void SubWeaponorigin::OnLoaded(int objectFlags) { SetKind(objectFlags, db::ENameTable::kWeaponOrigin, name, kind); }

// The icon is kept as a name only; nothing here loads the graphic.
int SubWeaponmode::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return db::DBRecord(this, flags, archive, "SubWeaponmode", fieldName, objectFlags, MDSField("id", id),
                        MDSField("name", name), MDSField("iscommon", iscommon),
                        MDSField("workwithoutaddon", workwithoutaddon), MDSField("g_modeiconid", g_modeiconid),
                        MDSField("isburst", isburst));
}

// The two steps differ in when they apply: a load with other flags still refreshes the displayed
// name but keeps the old kind.
void SubWeaponmode::OnLoaded(int objectFlags)
{
    SetKind(objectFlags, db::ENameTable::kWeaponMode, name, kind);
    db::FillRecordText(nameText, "%03d::name", id, "WeaponMode");
}

// Parents are referred to by id and not by position, so reordering the table does not break the
// links, whereas changing an id does.
int SubEquipifacecategory::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName,
                                     int objectFlags)
{
    return db::DBRecord(this, flags, archive, "SubEquipifacecategory", fieldName, objectFlags, MDSField("id", id),
                        MDSField("name", name), MDSField("level", level), MDSField("parentid", parentid));
}

// Both texts share one id and section and differ only in the key's ending, so id 12 uses
// "012::name" and "012::description".
void SubEquipifacecategory::OnLoaded(int)
{
    db::FillRecordText(nameText, "%03d::name", id, "EquipIfaceCategory");
    db::FillRecordText(descriptionText, "%03d::description", id, "EquipIfaceCategory");
}

// The key is "typeid", but the member is spelled typeId because typeid is a reserved word in C++.
int SubAddonslot::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return db::DBRecord(this, flags, archive, "SubAddonslot", fieldName, objectFlags, MDSField("id", id),
                        MDSField("name", name), MDSField("isarmouraddonslot", isarmouraddonslot),
                        MDSField("typeid", typeId));
}

// The section is spelled "AddOnSlot", with a capital O unlike the table's file name, and the
// lookup needs it as written.
void SubAddonslot::OnLoaded(int) { db::FillRecordText(nameText, "%03d::name", id, "AddOnSlot"); }

int SubMaterial::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return db::DBRecord(this, flags, archive, "SubMaterial", fieldName, objectFlags, MDSField("id", id),
                        MDSField("name", name));
}

// The kind starts at 15 and not at 0 as in the other records, so a load with other flags leaves a
// fresh material marked as unknown.
void SubMaterial::OnLoaded(int objectFlags) { SetKind(objectFlags, db::ENameTable::kMaterial, name, kind); }
