/*
 * Ties the members of the unit records to the field names in the config files and fills in what
 * those files do not hold. Each Serialize hands DBRecord the record's class name and its fields in
 * file order; members left out of that call are neither read nor written. The OnLoaded steps run
 * after the fields are read, because they build text keys from the id, and for visibility types
 * and races a kind from the name.
 */
#include "VyxLib/database/UnitRecords.h"

#include "VyxLib/database/EnumerationNames.h"
#include "VyxLib/database/RecordText.h"

using db::DBRecord;
using jrx::MDSField;

int SubAtomicskill::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    // The member is typeId because typeid is a C++ keyword; the quoted name must keep the file's
    // spelling. Only this text is read, and atomicSkillTypeIndex waits for the link pass.
    return DBRecord(this, flags, archive, "SubAtomicskill", fieldName, objectFlags, MDSField("id", id),
                    MDSField("name", name), MDSField("implicitifnotdefined", implicitifnotdefined),
                    MDSField("typeid", typeId), MDSField("ListOfAtomicSkillSkill", ListOfAtomicSkillSkill, true));
}

int SubAttribute::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return DBRecord(this, flags, archive, "SubAttribute", fieldName, objectFlags, MDSField("id", id),
                    MDSField("name", name));
}

void SubAttribute::OnLoaded(int)
{
    // The id is padded to three digits: id 7 gives "007::name". Three is a minimum width, so id
    // 1234 gives "1234::name".
    db::FillRecordText(nameText, "%03d::name", id, "Attribute");
    db::FillRecordText(descriptionText, "%03d::description", id, "Attribute");
}

int Skill::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return DBRecord(this, flags, archive, "Skill", fieldName, objectFlags, MDSField("id", id), MDSField("name", name),
                    MDSField("raceIndex", raceIndex), MDSField("ListOfSkillAttribute", ListOfSkillAttribute, true));
}

void Skill::OnLoaded(int)
{
    // The object flags are ignored here, so the texts are filled again on every load.
    db::FillRecordText(localizedName, "%03d::name", id, "Skill");
    db::FillRecordText(localizedDescription, "%03d::description", id, "Skill");
}

int SubVisibilitytype::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return DBRecord(this, flags, archive, "SubVisibilitytype", fieldName, objectFlags, MDSField("id", id),
                    MDSField("name", name), MDSField("rangeday", rangeday), MDSField("rangenight", rangenight),
                    MDSField("angle", angle), MDSField("isthroughwall", isthroughwall),
                    MDSField("ismoveshinesensitive", ismoveshinesensitive),
                    MDSField("ispossibletarget", ispossibletarget), MDSField("ng_visualizationid", ng_visualizationid),
                    MDSField("g_iconid", g_iconid), MDSField("detectatomicskillIndex", detectatomicskillIndex),
                    MDSField("hideatomicskillIndex", hideatomicskillIndex),
                    MDSField("ListOfDetectionGroup", ListOfDetectionGroup, true));
}

void SubVisibilitytype::OnLoaded(int objectFlags)
{
    // The whole value is compared, not a single bit: flags of 3 skip the lookup just as 0 does,
    // and visibilityKind stays as it was.
    if (objectFlags == db::kDBObjectFlags)
        db::SetKindFromName(db::ENameTable::kVisibility, name.CStr(), visibilityKind);
}

int SubSquad::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    // The faction is stored as the text factionid. Reading does not touch factionIndex, so after
    // factionid changes the index is out of date until the link pass runs, whereas typeIndex is
    // read directly.
    return DBRecord(this, flags, archive, "SubSquad", fieldName, objectFlags, MDSField("id", id),
                    MDSField("name", name), MDSField("strength", strength), MDSField("minmembers", minmembers),
                    MDSField("maxmembers", maxmembers), MDSField("factionid", factionid),
                    MDSField("typeIndex", typeIndex), MDSField("ListOfEnemyUnit", ListOfEnemyUnit, true));
}

int SubDetection::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    // An entry has no id or name of its own; visibilitytypeIndex tells which visibility type it is
    // for.
    return DBRecord(this, flags, archive, "SubDetection", fieldName, objectFlags,
                    MDSField("visibilitytypeIndex", visibilitytypeIndex), MDSField("shiningmod", shiningmod),
                    MDSField("deadbodyshiningmod", deadbodyshiningmod), MDSField("Activedetection", activeDetection));
}

int Race::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return DBRecord(this, flags, archive, "Race", fieldName, objectFlags, MDSField("id", id), MDSField("name", name),
                    MDSField("isorganic", isorganic), MDSField("inbornabilitiesid", inbornabilitiesid),
                    MDSField("ListOfDetection", ListOfDetection, true),
                    MDSField("ListOfAttribute", ListOfAttribute, true));
}

void Race::OnLoaded(int objectFlags)
{
    // Only the kind depends on the flags. On other loads raceKind keeps its value, 0 in a fresh
    // record, while both texts are still refreshed.
    if (objectFlags == db::kDBObjectFlags) db::SetKindFromName(db::ENameTable::kRace, name.CStr(), raceKind);
    db::FillRecordText(localizedName, "%03d::name", id, "Race");
    db::FillRecordText(localizedDescription, "%03d::description", id, "Race");
}

int SubTraining::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    // The argument order matters, because an item that comes after a later-listed one is skipped:
    // in a file that puts pointsneeded before name, name is not read. The order of the members in
    // the struct plays no part.
    return DBRecord(
        this, flags, archive, "SubTraining", fieldName, objectFlags, MDSField("id", id), MDSField("name", name),
        MDSField("pointsneeded", pointsneeded), MDSField("isallowedforsoldier", isallowedforsoldier),
        MDSField("isallowedforscientist", isallowedforscientist),
        MDSField("isallowedfortechnician", isallowedfortechnician), MDSField("permanenteffectid", permanenteffectid),
        MDSField("g_trainingiconid", g_trainingiconid), MDSField("trainingneededIndex", trainingneededIndex),
        MDSField("raceIndex", raceIndex), MDSField("prerequisityStringId", prerequisityStringId));
}

void SubTraining::OnLoaded(int)
{
    // The keys use id, not index, so moving a training within the file does not change its texts.
    db::FillRecordText(nameText, "%03d::name", id, "Training");
    db::FillRecordText(abbrText, "%03d::abbr", id, "Training");
    db::FillRecordText(descriptionText, "%03d::description", id, "Training");
    db::FillRecordText(tooltipText, "%03d::tooltip", id, "Training");
}

bool SubTraining::IsAllowedFor(int kind) const
{
    // A new unit kind needs a flag and a case of its own here; until then it is refused every
    // training.
    switch (kind) {
    case kSoldier: return isallowedforsoldier;
    case kScientist: return isallowedforscientist;
    case kTechnician: return isallowedfortechnician;
    default: return false;
    }
}

int SubraceCamera::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    // The files call this record "SubCamera", so the string has to stay even if the struct is
    // renamed.
    return DBRecord(this, flags, archive, "SubCamera", fieldName, objectFlags, MDSField("camerafile", camerafile),
                    MDSField("lightfile", lightfile));
}
