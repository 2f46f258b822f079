#include "VyxLib/database/EventRecords.h"

using db::DBRecord;
using jrx::MDSField;

int SubDelivery::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return DBRecord(this, flags, archive, "SubDelivery", fieldName, objectFlags,
                    MDSField("equipmentStringId", equipmentStringId), MDSField("count", count));
}

int SubTrigger::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objectFlags)
{
    return DBRecord(this, flags, archive, "SubTrigger", fieldName, objectFlags, MDSField("id", id),
                    MDSField("timedelay", timedelay), MDSField("name", name), MDSField("typeIndex", typeIndex),
                    MDSField("ListOfDelivery", ListOfDelivery, true));
}
