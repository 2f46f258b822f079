/*
 * Describes a set of small records to the archive, with one DBRecord call for each type. The class
 * and field names are strings of their own, independent of the C++ names, so two types can share a
 * class name while their fields differ. The methods check no values themselves and return
 * DBRecord's result as it is, so code that follows one of the Index fields has to deal with a
 * value that leads to no record.
 */
#include "VyxLib/database/NestedRecords.h"

using db::DBRecord;
using jrx::MDSField;

int Ammo::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    // The field names are given to the archive exactly as spelled, "isrechargable" included.
    // Changing a string changes the name used for the data, while renaming the member alone does
    // not.
    return DBRecord(this, flags, archive, "Ammo", fieldName, objectFlags, MDSField("capacity", capacity),
                    MDSField("isrechargable", isrechargable), MDSField("shapeIndex", shapeIndex));
}

int SubArmourNormalSlot::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return DBRecord(this, flags, archive, "SubArmourNormalSlot", fieldName, objectFlags,
                    MDSField("normalSlotIndex", normalSlotIndex), MDSField("count", count));
}

int Temporaryeffect::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return DBRecord(this, flags, archive, "Temporaryeffect", fieldName, objectFlags, MDSField("duration", duration),
                    MDSField("drawbackeffectIndex", drawbackeffectIndex));
}

int SubSubstitute::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    // CMapList::CollectMapsForObjective reads these records: placepurposestype2Index is a purpose
    // accepted in place of the wanted one, and sanction is handed on with the map as a float.
    return DBRecord(this, flags, archive, "SubSubstitute", fieldName, objectFlags, MDSField("sanction", sanction),
                    MDSField("placepurposestype2Index", placepurposestype2Index));
}

int SubAtomicSkillSkill::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return DBRecord(this, flags, archive, "SubAtomicSkillSkill", fieldName, objectFlags,
                    MDSField("skillIndex", skillIndex), MDSField("baseweight", baseweight));
}

int EnemyUnitAttribute::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    // Shares the class name "SubAttribute" with CharacterAttribute, but the second field here is
    // attribaddprobability instead of attributevalue. The class name alone doesn't tell which of
    // the two layouts applies.
    return DBRecord(this, flags, archive, "SubAttribute", fieldName, objectFlags,
                    MDSField("attributeIndex", attributeIndex), MDSField("attribaddprobability", attribaddprobability));
}

int SubExperiencelevel::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    // Keep the spelling "experiencetreshold" in the string even if the member is renamed, since it
    // is the name the archive gets.
    return DBRecord(this, flags, archive, "SubExperiencelevel", fieldName, objectFlags, MDSField("idlevel", idlevel),
                    MDSField("experiencetreshold", experiencetreshold));
}

int CharacterAttribute::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    // Lists the same two fields as SubDefaultAttribute but under another class name, so merging
    // the two types would change the name one of them gives the archive.
    return DBRecord(this, flags, archive, "SubAttribute", fieldName, objectFlags,
                    MDSField("attributeIndex", attributeIndex), MDSField("attributevalue", attributevalue));
}

int Activedetection::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return DBRecord(this, flags, archive, "Activedetection", fieldName, objectFlags, MDSField("rangemod", rangemod),
                    MDSField("anglemod", anglemod));
}

int SubSkillAttribute::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return DBRecord(this, flags, archive, "SubSkillAttribute", fieldName, objectFlags,
                    MDSField("attributeIndex", attributeIndex), MDSField("generator", generator));
}

int SubDefaultAttribute::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return DBRecord(this, flags, archive, "SubDefaultAttribute", fieldName, objectFlags,
                    MDSField("attributeIndex", attributeIndex), MDSField("attributevalue", attributevalue));
}

int SubDetectionGroup::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return DBRecord(this, flags, archive, "SubDetectionGroup", fieldName, objectFlags,
                    MDSField("detectiongroupIndex", detectiongroupIndex), MDSField("shining", shining),
                    MDSField("shiningduration", shiningduration));
}

int SubEnemyUnit::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return DBRecord(this, flags, archive, "SubEnemyUnit", fieldName, objectFlags,
                    MDSField("enemyunitIndex", enemyunitIndex), MDSField("defaultcount", defaultcount),
                    MDSField("probability", probability));
}

int EntitySource::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    // The archive knows this type as "SubSource". Search for that string, not for EntitySource, to
    // match the record with its data.
    return DBRecord(this, flags, archive, "SubSource", fieldName, objectFlags, MDSField("sourceIndex", sourceIndex),
                    MDSField("sourcelevelIndex", sourcelevelIndex));
}
