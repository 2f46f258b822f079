#include "VyxLib/database/GlobeRecords.h"

#include "VyxLib/database/RecordText.h"
#include "VyxLib/services/StrategicGame.h"

using db::DBRecord;
using jrx::MDSField;

int SubTerritory::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return DBRecord(
        this, flags, archive, "SubTerritory", fieldName, objectFlags, MDSField("id", id), MDSField("name", name),
        MDSField("altitude", altitude), MDSField("majorsource", majorsource), MDSField("minorsource", minorsource),
        MDSField("excavation", excavation), MDSField("gate", gate), MDSField("humanspreading", humanspreading),
        MDSField("vorekanrebelspreading", vorekanrebelspreading),
        MDSField("vorekanrevengespreading", vorekanrevengespreading), MDSField("veskaranspreading", veskaranspreading),
        MDSField("beastspreading", beastspreading), MDSField("terraintypeIndex", terraintypeIndex));
}

int SubObjectivetype::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return DBRecord(this, flags, archive, "SubObjectivetype", fieldName, objectFlags, MDSField("id", id),
                    MDSField("name", name), MDSField("defense", defense), MDSField("attack", attack),
                    MDSField("helpdefense", helpdefense), MDSField("helpattack", helpattack),
                    MDSField("milexp", milexp));
}

void SubObjectivetype::OnLoaded(int)
{
    db::FillRecordText(descriptionText, "%03d::description", id, "ObjectiveType");
    db::FillRecordText(nameText, "%03d::name", id, "ObjectiveType");
}

float SubObjectivetype::GetWeight(int metatype) const
{
    switch (metatype) {
    case omtAttack: return attack;
    case omtDefense: return defense;
    case omtAttackHelp: return helpattack;
    case omtDefenseHelp: return helpdefense;
    default: return 0.0f;
    }
}

int SubTechnologyorigin::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return DBRecord(this, flags, archive, "SubTechnologyorigin", fieldName, objectFlags, MDSField("id", id),
                    MDSField("name", name), MDSField("g_originiconid", g_originiconid));
}
