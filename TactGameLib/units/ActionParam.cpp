#include "TactGameLib/units/ActionParam.h"

#include <algorithm>
#include <cstdint>

namespace {

// The key of the highest parameter id read through an archive.
constexpr char kLoadedIdsKey = 0;

// The counter lies above every id read through the archive, so that a
// damaged save whose records hold differing counters still gets new ids
// apart from its own; for a sound save the saved counter stands.
void RaiseCounterAboveLoadedIds(void* record, int, jrx::CMDSArchive& archive)
{
    int64_t& floor = archive.Note(&kLoadedIdsKey);
    floor = std::max<int64_t>(floor, int64_t{static_cast<const CActionParam*>(record)->id} + 1);
    CActionParam::lastId =
        static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(CActionParam::lastId, floor), INT32_MAX));
}

}  // namespace

int CActionParam::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags)
{
    jrx::SMDSRecordForm form = jrx::MDSSaveForm();
    form.record = this;
    form.onAfterLoad = &RaiseCounterAboveLoadedIds;
    return jrx::MDSRecordAs(form, flags, archive, "CActionParam", name, objFlags, jrx::MDSField("lastId", lastId),
                            jrx::MDSField("id", id), jrx::MDSField("type", type));
}

jrx::SMDSEntry ActionParamField(CActionParam& param)
{
    return jrx::MDSRecordField("actionParam", param, jrx::kMDSReceived);
}
