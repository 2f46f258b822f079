/*
 * Reads and writes the armour entries of a sub-race and loads their sounds. Serialize fills only
 * the file names inside the sound sets, and OnLoaded reloads the sets from those names, so it must
 * run after the fields are read.
 */
#include "VyxLib/database/SubraceArmour.h"

#include "VyxLib/database/DatabaseTable.h"

using jrx::MDSField;

int SubArmourMaterialSound::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName,
                                      int objectFlags)
{
    // The quoted record name differs from the C++ type name; it belongs to the data and must
    // survive a renaming of the type.
    return db::DBRecord(this, flags, archive, "SubMaterialSound", fieldName, objectFlags,
                        MDSField("materialid", materialid), MDSField("s_stepid", stepSound.fileName),
                        MDSField("s_bodyfallid", bodyFallSound.fileName));
}

void SubArmourMaterialSound::OnLoaded(int)
{
    stepSound.Reload();
    bodyFallSound.Reload();
}

int SubArmour::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return db::DBRecord(this, flags, archive, "SubArmour", fieldName, objectFlags,
                        MDSField("armourStringId", armourStringId), MDSField("g_modelid", g_modelid),
                        MDSField("videodir", videodir), MDSField("sounddir", sounddir),
                        MDSField("shapetype", shapetype), MDSField("s_movingid", movingSound.fileName),
                        MDSField("onhitmaterialid", onhitmaterialid), MDSField("corpseid", corpseid),
                        MDSField("ListOfMaterialSound", ListOfMaterialSound, true));
}

void SubArmour::OnLoaded(int) { movingSound.Reload(); }

const SubArmourMaterialSound* SubArmour::FindMaterialSound(int materialIndex) const
{
    // The -1 for no match must be caught before the cast to size_t, which would turn it into a
    // huge index. The returned pointer points into the vector and dangles once the list
    // reallocates.
    const int position = db::FindFirstIndex<&SubArmourMaterialSound::materialIndex>(ListOfMaterialSound, materialIndex);
    return position < 0 ? nullptr : &ListOfMaterialSound[static_cast<size_t>(position)];
}
