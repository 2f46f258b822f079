// Stand-in until issue 118 lands the record "SBasePlatBuildingId" beside
// CStratUnit (StratUnit.cpp): research and manufacture groups nest it. The
// merge of issue 118 drops this file and its line in sources-base.cmake.
#include "StratGameLib/base/BuildingId.h"
#include "jrxkit/core/streams/MDSRecord.h"

int SBasePlatBuildingId::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    return jrx::MDSRecordOf(this, flags, archive, "SBasePlatBuildingId", fieldName, objFlags,
                            jrx::MDSField("platX", platX), jrx::MDSField("platY", platY),
                            jrx::MDSField("buildingOffs", buildingOffs));
}
