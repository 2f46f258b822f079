/*
 * Binds the effect table, its sub-records and the type and group tables to their file fields, then
 * derives kinds, texts and positions. SubEffect goes through the strict record call, the others
 * through the tolerant one. An effect reaches its temporary, permanent and atomic parts through
 * shared pointers, and the permanent part holds its aura the same way. Once the list is read, the
 * table numbers its effects and looks up two of them by name.
 */
#include "VyxLib/database/EffectRecords.h"

#include "VyxLib/database/EnumerationNames.h"
#include "VyxLib/database/RecordText.h"

using jrx::MDSField;

int SubEffecttype::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return db::DBRecord(this, flags, archive, "SubEffecttype", fieldName, objectFlags, MDSField("id", id),
                        MDSField("name", name), MDSField("canbetemp", canbetemp), MDSField("canbeperm", canbeperm),
                        MDSField("g_ifaceiconid", g_ifaceiconid), MDSField("istactical", istactical),
                        MDSField("ng_effectid", ng_effectid));
}

void SubEffecttype::OnLoaded(int objectFlags)
{
    // The flags are compared as a whole, not tested for a bit: any other value leaves kind as it
    // was, 0 in a fresh record.
    if (objectFlags == db::kDBObjectFlags) db::SetKindFromName(db::ENameTable::kEffectType, name.CStr(), kind);
}

int SubEffectgroup::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return db::DBRecord(this, flags, archive, "SubEffectgroup", fieldName, objectFlags, MDSField("id", id),
                        MDSField("name", name), MDSField("g_iconid", g_iconid));
}

void SubEffectgroup::OnLoaded(int)
{
    // The flag starts true and is only ever cleared here; "None" still gets its text like the
    // other groups.
    if (name.Equals("None")) isRealGroup = false;
    db::FillRecordText(nameText, "%03d::name", id, "EffectGroup");
}

int Atomiceffect::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    // The order is the file's, not the one in memory: countereffectsIndex comes near the end
    // although it is declared before the other positions. Fields ending in Index are read as
    // numbers, while raceid and its like are names whose index partners are left out because they
    // are linked later.
    return db::DBRecord(
        this, flags, archive, "Atomiceffect", fieldName, objectFlags, MDSField("raceid", raceid),
        MDSField("visiblitytypeid", visiblitytypeid), MDSField("attributeid", attributeid),
        MDSField("atomicskillid", atomicskillid), MDSField("technologyoriginid", technologyoriginid),
        MDSField("stationtypeid", stationtypeid), MDSField("g_graphicid", g_graphicid),
        MDSField("movementtypeIndex", movementtypeIndex), MDSField("dmgtypeIndex", dmgtypeIndex),
        MDSField("weaponmodeIndex", weaponmodeIndex), MDSField("equiphandlinggroupIndex", equiphandlinggroupIndex),
        MDSField("weaponoriginIndex", weaponoriginIndex), MDSField("countereffectsIndex", countereffectsIndex),
        MDSField("equipmenttypeIndex", equipmenttypeIndex));
}

int Aura::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return db::DBRecord(this, flags, archive, "Aura", fieldName, objectFlags, MDSField("radius", radius),
                        MDSField("atomicskillmodid", atomicskillmodid), MDSField("isbearereffected", isbearereffected),
                        MDSField("arefriendseffected", arefriendseffected),
                        MDSField("areenemieseffected", areenemieseffected),
                        MDSField("areartificalseffected", areartificalseffected));
}

int Permanenteffect::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    // The pointer is null in a fresh record, so code using a permanent effect must allow for one
    // without an aura.
    return db::DBRecord(this, flags, archive, "Permanenteffect", fieldName, objectFlags, MDSField("Aura", aura));
}

int SubEffect::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    // The order of this list is part of the format. Swapping two entries, or adding one the files
    // do not have, makes effects fail to read instead of falling back to defaults.
    return db::DBStrictRecord(
        this, flags, archive, "SubEffect", fieldName, objectFlags, MDSField("id", id), MDSField("name", name),
        MDSField("strength", strength), MDSField("effecttypeIndex", effecttypeIndex),
        MDSField("effectgroupIndex", effectgroupIndex), MDSField("ListOfChildEffect", ListOfChildEffect, true),
        MDSField("Temporaryeffect", temporary), MDSField("Permanenteffect", permanent),
        MDSField("Atomiceffect", atomic));
}

void CEffectList::OnLoaded(int)
{
    db::NumberRecords(list, &SubEffect::index);
    damagedSuitIndex = FindIndex("DamagedSuit");
    noneIndex = FindIndex("None");
}

void CEffectList::Clear()
{
    list.clear();
    // Clearing destroys the effects but keeps the vector's capacity; this asks for that memory
    // back. The two remembered positions are not reset, so they refer to nothing until the next
    // load.
    list.shrink_to_fit();
}
