#include "VyxLib/database/SubraceArmour.h"

using jrx::MDSField;

int SubArmourMaterialSound::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName,
                                      int objectFlags)
{
    return db::DBRecord(this, flags, archive, "SubMaterialSound", fieldName, objectFlags,
                        MDSField("materialid", materialid), MDSField("s_stepid", stepSound.fileName),
                        MDSField("s_bodyfallid", bodyFallSound.fileName));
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

void SubArmour::OnLoaded(int) { movingSound.LoadFromFileName(); }
