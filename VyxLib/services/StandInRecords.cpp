/*
 * Ties the members of the game's record types to named archive fields. Each Serialize passes its
 * object, the caller's flags, archive, field name and object flags, and a fixed type name to a
 * shared record helper, followed by one MDSField per member. The helper's result goes back to the
 * caller unchanged, so these methods hold no state and make no decisions of their own. What they
 * fix is the set of fields, their text names and their order.
 */
#include "VyxLib/services/StandInRecords.h"

using db::DBRecord;
using jrx::MDSField;

// The quoted type name is the same for every object of this type, while fieldName comes from the
// caller and can differ from one place of use to the next.
int SubAtomicskill::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    // The text name of a field is separate from the member bound to it, so renaming the member
    // leaves the archive name as it is, and changing the text alone changes the name handed to the
    // archive.
    return DBRecord(this, flags, archive, "SubAtomicskill", fieldName, objectFlags, MDSField("id", id),
                    MDSField("name", name));
}

int Skill::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return DBRecord(this, flags, archive, "Skill", fieldName, objectFlags, MDSField("id", id), MDSField("name", name));
}

int SubVisibilitytype::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return DBRecord(this, flags, archive, "SubVisibilitytype", fieldName, objectFlags, MDSField("id", id),
                    MDSField("name", name));
}

int SubEquipment::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    // This record has no id or name of its own; it is made up of references to other records and
    // an ammunition count.
    return DBRecord(this, flags, archive, "SubEquipment", fieldName, objectFlags,
                    MDSField("normalslotid", normalslotid), MDSField("weaponid", weaponid), MDSField("ammoid", ammoid),
                    MDSField("ammocount", ammocount), MDSField("equipmentid", equipmentid));
}

int SubEnemyunit::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    // The extra true goes with the ListOf members in these records; the single values are passed
    // without it. A new list member needs it to be bound like the others.
    return DBRecord(this, flags, archive, "SubEnemyunit", fieldName, objectFlags, MDSField("id", id),
                    MDSField("name", name), MDSField("ListOfEquipment", ListOfEquipment, true));
}

int SubDetection::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    // The last text name starts with a capital while its member does not, so the two cannot be
    // derived from each other.
    return DBRecord(this, flags, archive, "SubDetection", fieldName, objectFlags,
                    MDSField("visibilitytypeIndex", visibilitytypeIndex), MDSField("shiningmod", shiningmod),
                    MDSField("deadbodyshiningmod", deadbodyshiningmod), MDSField("Activedetection", activedetection));
}

int Race::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    // Both lists are passed as members of the race, after its single values.
    return DBRecord(this, flags, archive, "Race", fieldName, objectFlags, MDSField("id", id), MDSField("name", name),
                    MDSField("isorganic", isorganic), MDSField("inbornabilitiesid", inbornabilitiesid),
                    MDSField("ListOfDetection", ListOfDetection, true),
                    MDSField("ListOfAttribute", ListOfAttribute, true));
}

int Characterunit::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    // The family is passed as an index and the default armour as a string id, both just as stored;
    // this method looks up neither.
    return DBRecord(this, flags, archive, "Characterunit", fieldName, objectFlags, MDSField("id", id),
                    MDSField("temporaryeffectid", temporaryeffectid), MDSField("g_headmodelid", g_headmodelid),
                    MDSField("hascreepywalk", hascreepywalk), MDSField("familyIndex", familyIndex),
                    MDSField("defaultarmourStringId", defaultarmourStringId),
                    MDSField("ListOfAttribute", ListOfAttribute, true));
}

int SubCharacter::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    // Unlike the other records here, this one goes through DBStrictRecord. Its last field binds
    // the member characterUnit under the text name "Characterunit", which is also the type name
    // that Characterunit::Serialize passes.
    return db::DBStrictRecord(
        this, flags, archive, "SubCharacter", fieldName, objectFlags, MDSField("id", id), MDSField("name", name),
        MDSField("nick", nick), MDSField("g_ifacehead2did", g_ifacehead2did),
        MDSField("g_ifacehead2dawayid", g_ifacehead2dawayid), MDSField("showtriggerid", showtriggerid),
        MDSField("videodir", videodir), MDSField("sounddir", sounddir),
        MDSField("g_ifacehead2dbigid", g_ifacehead2dbigid), MDSField("defaulttraining1Index", defaulttraining1Index),
        MDSField("defaulttraining2Index", defaulttraining2Index),
        MDSField("defaulttraining3Index", defaulttraining3Index),
        MDSField("startsoldierlevelIndex", startsoldierlevelIndex),
        MDSField("startscientistlevelIndex", startscientistlevelIndex),
        MDSField("starttechnicianlevelIndex", starttechnicianlevelIndex), MDSField("subraceIndex", subraceIndex),
        MDSField("Characterunit", characterUnit));
}

int SubItem::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return DBRecord(this, flags, archive, "SubItem", fieldName, objectFlags, MDSField("id", id), MDSField("name", name),
                    MDSField("ifacebutton", ifacebutton), MDSField("relativesize", relativesize),
                    MDSField("temporaryeffectid", temporaryeffectid), MDSField("ishelperleg", ishelperleg),
                    MDSField("ishelperhead", ishelperhead), MDSField("ishelperhand", ishelperhand),
                    MDSField("ishelperbody", ishelperbody), MDSField("hiteffecttype", hiteffecttype));
}

int SubSnipertarget::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    // The items are passed within their target, so they have no separate call here.
    return DBRecord(this, flags, archive, "SubSnipertarget", fieldName, objectFlags, MDSField("id", id),
                    MDSField("name", name), MDSField("ifacecontainer", ifacecontainer),
                    MDSField("ListOfItem", ListOfItem, true));
}

int SubArmour::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    // For the moving sound only the file name is bound, under "s_movingid". The sound handle,
    // volume, variation and looping setting are not passed, and binding the name does not call
    // LoadFromFileName, so the handle has to be obtained in a separate step.
    return DBRecord(this, flags, archive, "SubArmour", fieldName, objectFlags,
                    MDSField("armourStringId", armourStringId), MDSField("sounddir", sounddir),
                    MDSField("s_movingid", movingSound.fileName),
                    MDSField("ListOfMaterialSound", ListOfMaterialSound, true));
}
