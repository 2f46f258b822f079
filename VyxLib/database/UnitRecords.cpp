#include "VyxLib/database/UnitRecords.h"

#include "VyxLib/database/RecordText.h"

using db::DBRecord;
using jrx::MDSField;

int SubTraining::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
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
    db::FillRecordText(nameText, "%03d::name", id, "Training");
    db::FillRecordText(abbrText, "%03d::abbr", id, "Training");
    db::FillRecordText(descriptionText, "%03d::description", id, "Training");
    db::FillRecordText(tooltipText, "%03d::tooltip", id, "Training");
}

bool SubTraining::IsAllowedFor(int kind) const
{
    switch (kind) {
    case kSoldier: return isallowedforsoldier;
    case kScientist: return isallowedforscientist;
    case kTechnician: return isallowedfortechnician;
    default: return false;
    }
}

int SubraceCamera::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return DBRecord(this, flags, archive, "SubCamera", fieldName, objectFlags, MDSField("camerafile", camerafile),
                    MDSField("lightfile", lightfile));
}

int SubMaterialSound::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return DBRecord(this, flags, archive, "SubMaterialSound", fieldName, objectFlags,
                    MDSField("materialid", materialid), MDSField("s_stepid", stepSound.fileName),
                    MDSField("s_bodyfallid", bodyFallSound.fileName));
}

void SubMaterialSound::OnLoaded(int)
{
    stepSound.LoadFromFileName();
    bodyFallSound.LoadFromFileName();
}
