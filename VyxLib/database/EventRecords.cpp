#include "VyxLib/database/EventRecords.h"

#include <cmath>
#include <limits>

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

int SubTrigger::GetDelaySeconds() const
{
    // A delay beyond the int range waits as long as an int can say, not a
    // wrapped, possibly negative, time; a delay that is not a number waits not at all.
    const double seconds = std::trunc(static_cast<double>(timedelay) * 60.0);
    if (std::isnan(seconds)) return 0;
    if (seconds >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (seconds <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(seconds);
}
